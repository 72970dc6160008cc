// The story tutorials of stages 10 to 22 and the condition tutorials, each opened as the game opens it
// on the shipped content and followed by the pointer where its finger shows: what each one does for
// the player, that it holds the fight until it ends, shows no advert and saves nothing meanwhile.
#include <gtest/gtest.h>

#include <functional>

#include "core/GDTAD.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/AdditionSaveData.h"
#include "core/save/PlayerSaveData.h"
#include "core/text/ExtensionLan.h"
#include "engine/platform/AdvertSystem.h"
#include "engine/platform/SimulatedAdvertService.h"
#include "features/challenge/UI_ChallengeEquipment.h"
#include "features/challenge/UI_ChallengeMode.h"
#include "features/challenge/UI_ChallengeShortage.h"
#include "features/equipment/PlayerEquipment.h"
#include "features/school/SchoolManager.h"
#include "features/school/UI_SchoolMain.h"
#include "screens/hud/UI_LevelBar.h"
#include "skills/SkillGroup.h"
#include "support/GuideFinger.h"
#include "tutorials/GuideGame.h"
#include "tutorials/guides/GuidePanel.h"
#include "tutorials/guides/OpeningGuides.h"

namespace {

using Guide = GuideManager::GuideState;
using Condition = GuideManager::ConditionGuideState;

class GuidePanelsTest : public ::testing::Test {
protected:
    // A record at a stage level, the story tutorials done up to `due`, the condition ones listed done.
    void start(int level, int due, engine::Json extra = engine::Json::object(),
               std::vector<std::string> conditionsDone = {}) {
        game.reset();
        engine::Json record = std::move(extra);
        record["currentSceneLevel"] = level;
        if (!record.contains("maxPassedSceneLevel")) record["maxPassedSceneLevel"] = level;
        record["curGuideState"] = due;
        record["shortageLevel"] = 5;
        if (!record.contains("equipSkills")) record["equipSkills"] = {"A,4", "A,3", "A,2", "A,2", "Null"};
        if (!record.contains("saveMoney")) record["saveMoney"] = "1000";
        BoardGame::writeRecord(folder.path(), record);
        engine::Json addition = {{"conditionGuideState", conditionsDone}};
        engine::Files::writeText(folder.path() / "Save" / "additionData.json", "0" + addition.dump());
        game = std::make_unique<GuideGame>(folder.path());
        ASSERT_TRUE(game->start());
    }
    bool advertShowing() const {
        auto* adverts = game->harness->world().system<engine::AdvertSystem>().simulated();
        return GDTAD::playing() || (adverts && adverts->isShowing());
    }
    // Follows the tutorial on top until the main screen is on top again; false past the bound of
    // gestures and seconds. No advert shows meanwhile, no save is written and the fight stays held.
    bool followToTheEnd(int maxGestures = 30) {
        const std::string saved = savedPlayer();
        int gestures = 0;
        bool advert = false, fought = false, savedMeanwhile = false;
        for (int frame = 0; frame < 60 * 60 && gestures <= maxGestures; ++frame) {
            if (!openGuide() && !game->guides().inGuide()) break;
            advert = advert || advertShowing();
            // While a tutorial is open no fight goes on: a story's has not begun, a paused one stays paused.
            fought = fought || (game->guides().inGuide() && BattleManager::Instance()->isUnderGroupBattle() &&
                                !BattleManager::Instance()->isPauseBattle());
            if (game->guides().inGuide() && savedPlayer() != saved) savedMeanwhile = true;
            if (frame % 10 == 9 && followGuide(*game->input)) {
                ++gestures;
                continue;
            }
            game->harness->frames(1);
        }
        EXPECT_FALSE(advert);
        EXPECT_FALSE(savedMeanwhile);
        EXPECT_FALSE(fought);
        if (openGuide() || game->guides().inGuide()) {
            auto* g = dynamic_cast<GuidePanel*>(game->top());
            ADD_FAILURE() << "still on top: " << game->topName() << " step "
                          << (g ? static_cast<int>(g->currentStepIndex()) : -1) << " gestures " << gestures;
        }
        return !openGuide() && !game->guides().inGuide() && gestures <= maxGestures;
    }

public:
    std::string savedPlayer() const {
        if (SaveDataMgr::HasInstance()) SaveDataMgr::Instance()->WaitForWrites();
        return engine::Files::readText(folder.path() / "Save" / "playerData.json").value_or("");
    }
    std::string savedAddition() const {
        if (SaveDataMgr::HasInstance()) SaveDataMgr::Instance()->WaitForWrites();
        return engine::Files::readText(folder.path() / "Save" / "additionData.json").value_or("");
    }
    GameManager::AdditionSaveData& addition() const { return *GameManager::Instance()->GetAdditionData(); }
    SkillGroup& group(SkillGroupData::GroupType t) const {
        return *GameManager::Instance()->GetSkillGroup(t);
    }
    bool recorded(Condition c) const { return game->guides().isFinishConditionGuide(c); }

    enginetest::TempFolder folder;
    std::unique_ptr<GuideGame> game;
};

TEST_F(GuidePanelsTest, EachLaterStoryTutorialOpensAtItsLevelDoesItsPartAndThenBeginsTheFight) {
    struct Case {
        int level;
        Guide step;
        const char* panel;
        std::function<void(GuidePanelsTest&)> before;
        std::function<void(GuidePanelsTest&)> after;
    };
    int stars = 0;
    const Case cases[] = {
        {10, Guide::Guide6, "UI_Guide6",
         [&](GuidePanelsTest& t) { stars = t.group(SkillGroupData::GroupType::A).GetStarLevel(0); },
         [&](GuidePanelsTest& t) {
             EXPECT_EQ(t.group(SkillGroupData::GroupType::A).GetStarLevel(0), stars + 1);
             EXPECT_EQ(t.group(SkillGroupData::GroupType::A).GetCurMat(0), 0);
             EXPECT_FALSE(UIMgr::Instance()->FindUI<UIBase>("UI_Skills")->gameObject().activeSelf());
         }},
        {11, Guide::Guide6_1, "UI_Guide6_1", nullptr,
         [](GuidePanelsTest& t) {
             EXPECT_GT(GameManager::Instance()->GetAutoMergeRestTime(), 0);
             EXPECT_TRUE(t.game->storage().isAutoMerge);
             EXPECT_EQ(t.game->savedRecord()["lastAutoMergeTime"], t.game->player().lastAutoMergeTime);
         }},
        {12, Guide::Guide7, "UI_Guide7", nullptr, nullptr},
        {14, Guide::Guide8, "UI_Guide8", nullptr,
         [](GuidePanelsTest& t) {
             // The gift of the tutorial's own box: the third group's first skill.
             EXPECT_GT(t.group(SkillGroupData::GroupType::C).GetStarLevel(0) +
                           t.group(SkillGroupData::GroupType::C).GetCurMat(0),
                       0);
             EXPECT_FALSE(UIMgr::Instance()->FindUI<UIBase>("UI_Treasure")->gameObject().activeSelf());
         }},
        {15, Guide::Guide9, "UI_Guide9", nullptr,
         [](GuidePanelsTest& t) {
             EXPECT_EQ(t.game->player().buyLevel, 3);
             EXPECT_EQ(t.game->player().buyMat, 0);
         }},
        {17, Guide::Guide10, "UI_Guide10", nullptr, nullptr},
        {22, Guide::Guide12, "UI_Guide12", nullptr,
         [](GuidePanelsTest& t) { EXPECT_EQ(t.game->guides().curGuideState, Guide::Max); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        start(c.level, static_cast<int>(c.step), {{"buyLevel", 2}, {"buyMat", 1}});
        ASSERT_EQ(game->topName(), c.panel);
        if (c.before) c.before(*this);
        EXPECT_FALSE(game->fighting());
        EXPECT_TRUE(followToTheEnd());
        EXPECT_EQ(static_cast<int>(game->guides().curGuideState), static_cast<int>(c.step) + 1);
        EXPECT_EQ(game->savedRecord()["curGuideState"], static_cast<int>(c.step) + 1);
        if (c.after) c.after(*this);
        game->harness->seconds(2.5);
        EXPECT_TRUE(game->fighting());
    }
}

TEST_F(GuidePanelsTest, TheNewSlotTutorialShowsTheSlotFromHalfASecondAndClosesAtThreeAndAHalf) {
    start(12, static_cast<int>(Guide::Guide7));
    ASSERT_EQ(game->topName(), "UI_Guide7");
    auto* guide = dynamic_cast<GuidePanel*>(game->top());
    ASSERT_NE(guide, nullptr);
    game->harness->seconds(0.3);
    EXPECT_FALSE(guide->Thumb->gameObject().activeSelf());
    game->harness->seconds(0.4);
    EXPECT_TRUE(guide->Thumb->gameObject().activeSelf());
    EXPECT_NE(game->harness->world().find("UI/UI_Guide7/3"), nullptr);
    // A tap anywhere changes nothing.
    game->tap("UI/UI_Guide7");
    EXPECT_EQ(game->topName(), "UI_Guide7");
    game->harness->seconds(2.6);
    EXPECT_EQ(game->topName(), "UI_Guide7");
    game->harness->seconds(0.3);
    EXPECT_EQ(game->topName(), "UI_Main");
}

TEST_F(GuidePanelsTest, TheTrashCanTutorialWaitsForThreeSecondsOfAFullGridFromLevelTwentyFour) {
    const std::vector<std::string> full(10, "B,1");
    for (const int reached : {23, 24}) {
        SCOPED_TRACE(reached);
        start(reached, 11, {{"playerSkills", full}});
        game->harness->seconds(2.5);
        EXPECT_EQ(game->topName(), "UI_Main");
        game->harness->seconds(1.0);
        if (reached == 23) {
            EXPECT_EQ(game->topName(), "UI_Main");
            continue;
        }
        ASSERT_EQ(game->topName(), "UI_TrashCanGuide");
        EXPECT_TRUE(BattleManager::Instance()->isPauseBattle());
        EXPECT_TRUE(followToTheEnd(0));
        EXPECT_TRUE(recorded(Condition::TrashCanGuide));
        EXPECT_NE(savedAddition().find("TrashCanGuide"), std::string::npos);
        game->harness->seconds(5);
        EXPECT_EQ(game->topName(), "UI_Main");
    }
}

TEST_F(GuidePanelsTest, TheBossButtonTutorialPointsAtTheButtonOrEndsWithoutOne) {
    // A boss level lost: the bar offers the challenge again, and the tutorial points at it.
    start(9, 11, {{"failedBossLevel", 10}, {"maxPassedSceneLevel", 10}});
    // The bar shows the button half a second after its layout; the next layout finds it showing.
    game->harness->seconds(0.6);
    game->main()->uiLevelBar->RefreshLevelInfo();
    if (game->topName() == "UI_BossButtonGuide") {
        auto* guide = dynamic_cast<GuidePanel*>(game->top());
        game->harness->seconds(0.6);
        EXPECT_TRUE(guide->hintRect->gameObject().activeSelf());
        EXPECT_EQ(guide->hintText->text(), ExtensionLan::Lan("tips_qiangdi"));
        game->harness->seconds(3.5);
        EXPECT_EQ(game->topName(), "UI_Main");
        EXPECT_TRUE(recorded(Condition::BossButtonGuide));
    } else {
        ADD_FAILURE() << "no boss-button tutorial over " << game->topName();
    }
    // Without a boss button to point at, the tutorial ends at its pointing step.
    start(3, 11);
    GuideManager::Instance()->StartConditionGuide(Condition::BossButtonGuide);
    ASSERT_EQ(game->topName(), "UI_BossButtonGuide");
    game->harness->seconds(0.6);
    EXPECT_EQ(game->topName(), "UI_Main");
    EXPECT_TRUE(recorded(Condition::BossButtonGuide));
}

TEST_F(GuidePanelsTest, TheMeridianTutorialMeditatesCollectsAndOpensThePointWithoutAnAdvert) {
    // Reaching the meridians' level opens their tutorial.
    start(29, 11, {}, {"BossButtonGuide"});
    EXPECT_EQ(game->topName(), "UI_Main");
    GameManager::Instance()->NextSceneLevel();
    ASSERT_EQ(game->topName(), "UI_OpenAcupointGuide");
    // A tap away from the finger, on the real button beneath or on the veil, does nothing.
    game->tap("UI/UI_Main/BottomButtons/ShopButton");
    for (const char* panel : {"UI_Acupoints", "UI_Treasure"}) {
        const UIBase* opened = UIMgr::Instance()->FindUI<UIBase>(panel);
        EXPECT_FALSE(opened && opened->gameObject().activeSelf()) << panel;
    }
    EXPECT_EQ(dynamic_cast<GuidePanel*>(game->top())->currentStepIndex(), 0u);
    EXPECT_TRUE(followToTheEnd());
    EXPECT_TRUE(recorded(Condition::OpenAcupointGuide));
    ASSERT_FALSE(addition().playerAcupoints.empty());
    EXPECT_EQ(addition().playerAcupoints[0].unlockIndex, 0);
    EXPECT_FALSE(addition().inGainAcuPower);
    EXPECT_FALSE(UIMgr::Instance()->FindUI<UIBase>("UI_Acupoints")->gameObject().activeSelf());
}

TEST_F(GuidePanelsTest, TheMeridianTutorialOverAMeditationAlreadyRunningStillEnds) {
    start(29, 11, {}, {"BossButtonGuide"});
    game.reset();
    // The record of a meditation begun before the tutorial.
    engine::Json addition = {{"conditionGuideState", {"BossButtonGuide"}}, {"inGainAcuPower", true}};
    engine::Files::writeText(folder.path() / "Save" / "additionData.json", "0" + addition.dump());
    game = std::make_unique<GuideGame>(folder.path());
    ASSERT_TRUE(game->start());
    GameManager::Instance()->NextSceneLevel();
    ASSERT_EQ(game->topName(), "UI_OpenAcupointGuide");
    EXPECT_TRUE(followToTheEnd());
    EXPECT_TRUE(recorded(Condition::OpenAcupointGuide));
    EXPECT_TRUE(game->harness->log().contains(engine::LogLevel::Warning, "passed over"));
}

TEST_F(GuidePanelsTest, TheEquipmentTutorialOpensWithTheFirstPieceAfterItsLevelAndWearsIt) {
    start(40, 11, {}, {"BossButtonGuide", "OpenAcupointGuide"});
    EXPECT_EQ(game->topName(), "UI_Main");
    GameManager::Instance()->GainEquipment(PlayerEquipment("Cloth_Weapon", QualityLevel::White), false);
    game->harness->frames(2);
    ASSERT_EQ(game->topName(), "UI_OpenEquipmentGuide");
    EXPECT_TRUE(followToTheEnd());
    EXPECT_TRUE(recorded(Condition::OpenEquipmentGuide));
    EXPECT_FALSE(addition().usedEquipments.empty());
    EXPECT_FALSE(UIMgr::Instance()->FindUI<UIBase>("UI_Pack")->gameObject().activeSelf());
}

// The condition tutorials met before the challenge's and the school's.
const std::vector<std::string> kBeforeChallenge = {"TrashCanGuide", "BossButtonGuide", "OpenAcupointGuide",
                                                   "OpenEquipmentGuide"};

TEST_F(GuidePanelsTest, TheChallengeTutorialOpensAtItsLevelInAFightAndLeavesATileInTheFirstRowSlot) {
    // One level short, the challenge button stays locked and no tutorial opens.
    start(49, 11, {}, kBeforeChallenge);
    game->harness->seconds(6);
    EXPECT_EQ(game->topName(), "UI_Main");
    EXPECT_FALSE(recorded(Condition::OpenChallengeGuide));

    start(50, 11, {}, kBeforeChallenge);
    // A second skill of the set, so that the grid holds a tile besides the one the tutorial drags.
    auto& stars = group(SkillGroupData::GroupType::A).skillStarLevel;
    ASSERT_GE(stars.size(), 2u);
    stars[1] = std::max(stars[1], 1);
    ASSERT_TRUE(game->untilTop("UI_OpenChallengeGuide", 60 * 20));
    EXPECT_TRUE(BattleManager::Instance()->isPauseBattle());
    auto* guide = dynamic_cast<UI_OpenChallengeGuide*>(game->top());
    ASSERT_NE(guide, nullptr);
    // A tap away from the finger, on the real button beneath, does nothing.
    game->tap("UI/UI_Main/BottomButtons/ShopButton");
    const UIBase* shop = UIMgr::Instance()->FindUI<UIBase>("UI_Treasure");
    EXPECT_FALSE(shop && shop->gameObject().activeSelf());
    EXPECT_EQ(guide->currentStepIndex(), 0u);

    // Followed to the drag; there only storage tile 0 onto row slot 0 is taken.
    ASSERT_TRUE(followGuidesUntil(
        game->harness->host(), *game->input, [guide] { return guide->dragFrom() != nullptr; }, 60 * 20));
    UI_ChallengeMode* mode = guide->ui_ChallengeMode.get();
    ASSERT_NE(mode, nullptr);
    UI_ChallengeShortage& grid = *mode->ui_Shortage;
    UI_ChallengeEquipment& row = *mode->ui_Equipement;
    ASSERT_NE(grid.SkillAt(0), nullptr);
    const auto at = [](const engine::Ref<engine::RectTransform>& slot) {
        return engine::InputInjector::screenPointOf(slot->gameObject());
    };
    UI_Skill* second = grid.SkillAt(1);
    ASSERT_NE(second, nullptr);
    {
        game->input->dragBetween(at(grid.shortageSlots[1]), at(row.equipSlots[0]), 8);
        game->harness->frames(3);
        EXPECT_EQ(grid.SkillAt(1), second);
        EXPECT_TRUE(row.isSlotEmpty(0));
    }
    game->input->dragBetween(at(grid.shortageSlots[0]), at(row.equipSlots[1]), 8);
    game->harness->frames(3);
    EXPECT_TRUE(row.isSlotEmpty(1));
    EXPECT_EQ(game->topName(), "UI_OpenChallengeGuide");

    EXPECT_TRUE(followToTheEnd(3));
    EXPECT_TRUE(recorded(Condition::OpenChallengeGuide));
    EXPECT_FALSE(game->harness->log().contains(engine::LogLevel::Warning, "passed over"));
    EXPECT_NE(savedAddition().find("OpenChallengeGuide"), std::string::npos);
    // The player is left on the battle panel with the tile in row slot 0 and the board as it was.
    EXPECT_EQ(game->topName(), "UI_ChallengeMode");
    EXPECT_FALSE(row.isSlotEmpty(0));
    EXPECT_EQ(grid.shortageSlots[1]->gameObject().tag(), "ShortageSlot");
    EXPECT_EQ(row.equipSlots[1]->gameObject().tag(), "EqupeSlot");
    EXPECT_TRUE(second->canDrag);
    // Now the battle button starts the fight.
    game->input->clickAt(engine::InputInjector::screenPointOf(mode->BtnBattle->gameObject()));
    game->harness->frames(3);
    EXPECT_TRUE(mode->inBattle);
}

// The school's level reached from the one before: the tutorial opens over the main screen.
class SchoolGuideTest : public GuidePanelsTest {
protected:
    void reachTheSchool() {
        start(59, 11, {}, withChallenge());
        ASSERT_EQ(game->topName(), "UI_Main");
    }
    void openIt() {
        GameManager::Instance()->NextSceneLevel();
        ASSERT_EQ(game->topName(), "UI_OpenSchoolGuide");
    }
    static std::vector<std::string> withChallenge() {
        std::vector<std::string> done = kBeforeChallenge;
        done.push_back("OpenChallengeGuide");
        return done;
    }
    bool namingShown() const {
        auto* panel = UIMgr::Instance()->FindUI<UI_SchoolMain>(UI_SchoolMain::Name);
        return panel && panel->schoolNamePanel && panel->schoolNamePanel->activeInHierarchy();
    }
};

TEST_F(SchoolGuideTest, LeadsFromTheNameThroughOneMissionCollectedToTheMainScreenWithoutAnAdvert) {
    reachTheSchool();
    openIt();
    auto* guide = dynamic_cast<UI_OpenSchoolGuide*>(game->top());
    ASSERT_NE(guide, nullptr);
    // A tap away from the finger does nothing.
    game->tap("UI/UI_Main/BottomButtons/ShopButton");
    EXPECT_EQ(guide->currentStepIndex(), 0u);
    EXPECT_EQ(game->topName(), "UI_OpenSchoolGuide");
    ASSERT_TRUE(followGuide(*game->input));
    game->harness->frames(3);
    ASSERT_TRUE(namingShown());
    // The tutorial waits for as long as the school has no name.
    game->harness->seconds(3);
    EXPECT_FALSE(guide->doInputNameNext);
    EXPECT_FALSE(guide->Thumb->gameObject().activeSelf());
    game->tap("UI/UI_SchoolMain/SchoolNamePanel/Card/schoolName_if");
    game->input->type("青云门");
    game->tap("UI/UI_SchoolMain/SchoolNamePanel/Card/confirm_btn");
    game->harness->frames(2);
    EXPECT_EQ(game->topName(), "UI_OpenSchoolGuide");
    EXPECT_TRUE(guide->doInputNameNext);
    // Half a second after the name, the finger points at the disciples.
    game->harness->seconds(0.25);
    EXPECT_FALSE(guide->Thumb->gameObject().activeSelf());
    game->harness->seconds(0.35);
    EXPECT_TRUE(guide->Thumb->gameObject().activeSelf());
    EXPECT_EQ(guide->hintText->text(), ExtensionLan::Lan("dz_2"));

    const int prestige = SchoolManager::Save()->totalExp;
    EXPECT_TRUE(followToTheEnd(12));
    EXPECT_TRUE(recorded(Condition::OpenSchoolGuide));
    EXPECT_FALSE(game->harness->log().contains(engine::LogLevel::Warning, "passed over"));
    EXPECT_NE(savedAddition().find("OpenSchoolGuide"), std::string::npos);
    const engine::Json saved = engine::Json::parse(savedAddition().substr(1), nullptr, false);
    EXPECT_EQ(saved["schoolData"].value("schoolName", ""), "青云门");
    EXPECT_EQ(game->topName(), "UI_Main");
    EXPECT_FALSE(UIMgr::Instance()->FindUI<UIBase>(UI_SchoolMain::Name)->gameObject().activeSelf());
    // The first mission was collected: the school's prestige grew.
    EXPECT_GT(SchoolManager::Save()->totalExp, prestige);
}

TEST_F(SchoolGuideTest, OverAMissionAlreadyRunningStillEnds) {
    reachTheSchool();
    SchoolSavaData* school = SchoolManager::Save();
    ASSERT_NE(school, nullptr);
    ASSERT_FALSE(school->eachMissionInfo.empty());
    school->isFirstEnterSchool = false;
    school->schoolName = "青云门";
    ASSERT_EQ(SchoolManager::Instance()->BeginMission(0, {0}), SchoolManager::StartResult::Started);
    openIt();
    EXPECT_TRUE(followToTheEnd(12));
    EXPECT_TRUE(recorded(Condition::OpenSchoolGuide));
    EXPECT_EQ(game->topName(), "UI_Main");
    EXPECT_TRUE(game->harness->log().contains(engine::LogLevel::Warning, "passed over"));
}

}  // namespace
