// The meridian panel on the shipped lines through the real main screen, tapped with the pointer: the line
// and point it offers, opening a point at and below its cost, meditation with its adverts and orbs, the
// totals page, and saved lines that the hero's meridians skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "combat/fighter/CAcupoint.h"
#include "combat/fighter/CStatus.h"
#include "core/DayRewardManager.h"
#include "core/StoredMoment.h"
#include "core/Utils.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/AdditionSaveData.h"
#include "engine/platform/AdvertSystem.h"
#include "engine/platform/SimulatedAdvertService.h"
#include "features/acupoints/AcupointEffect.h"
#include "features/acupoints/UI_Acupoints.h"
#include "features/acupoints/UI_AcupointsInfo.h"
#include "screens/board/BoardGame.h"

namespace {

constexpr const char* kButton = "UI/UI_Main/BottomButtons/AcupointsButton";
constexpr const char* kMeditationTab = "UI/UI_Acupoints/Frame/GainPowerButton";
constexpr const char* kMeridianTab = "UI/UI_Acupoints/Frame/GainAcuButton";
constexpr const char* kStart = "UI/UI_Acupoints/Frame/GainPowerPanel/DoGainPowerButton";
constexpr const char* kSkip = "UI/UI_Acupoints/Frame/GainPowerPanel/Skip/SkipButton";
constexpr const char* kCollect = "UI/UI_Acupoints/Frame/GainPowerPanel/GainButton";
constexpr const char* kDouble = "UI/UI_Acupoints/Frame/GainPowerPanel/DoubleButton";
constexpr const char* kOpenPoint = "UI/UI_Acupoints/Frame/GainAcuPanel/gainPointButton";
constexpr const char* kTotal = "UI/UI_Acupoints/Frame/TotalButton";
constexpr const char* kCloseTotal = "UI/UI_Acupoints/TotalPanel/Card/CloseTotalButton";
constexpr const char* kBack = "UI/UI_Acupoints/Frame/BackButton";

class MeridiansPanelTest : public ::testing::Test {
protected:
    // A player at `level` with the saved lines `lines` and `power` acupoint power.
    void start(int level, std::vector<PlayerAcupoint> lines = {}, double power = 0) {
        game.reset();  // a game still running would save over the record
        engine::Json record;
        record["maxPassedSceneLevel"] = level;
        record["currentSceneLevel"] = level;
        BoardGame::writeRecord(folder.path(), record);
        game = std::make_unique<BoardGame>(folder.path());
        ASSERT_TRUE(game->start());
        ASSERT_TRUE(game->harness->host().runUntil(
            [] { return DayRewardManager::HasInstance() && DayRewardManager::Instance()->inited(); }, 600));
        game->harness->frames(2);
        for (int i = 0; i < 5 && UIMgr::Instance()->TopUI.get() != game->main(); ++i) {
            if (UIBase* top = UIMgr::Instance()->TopUI.get()) UIMgr::Instance()->CloseUI(top->Identity);
            game->harness->frames(1);
        }
        setLines(lines, power);
    }
    // The saved lines and the power, with the hero's meridians restored from them.
    void setLines(const std::vector<PlayerAcupoint>& lines, double power) {
        addition().playerAcupoints = lines;
        addition().acuPower = power;
        addition().gainAcuPowerCount = 0;
        addition().inGainAcuPower = false;
        hero().CAcupoints.clear();
        hero().InitCAcupoionts(lines);
    }
    void open() {
        ASSERT_TRUE(click(kButton));
        ASSERT_NE(panel(), nullptr);
    }
    bool click(const char* path) {
        const bool hit = game->input->click(path);
        game->harness->frames(1);
        return hit;
    }
    static UI_Acupoints* panel() {
        auto* p = UIMgr::Instance()->FindUI<UI_Acupoints>("UI_Acupoints");
        return p && p->gameObject().activeSelf() ? p : nullptr;
    }
    static GameManager::AdditionSaveData& addition() { return *GameManager::Instance()->GetAdditionData(); }
    static CAcupoint& hero() { return *GameManager::Instance()->HeroAcupoint(); }
    static GameConfig& config() { return *GameConfigMgr::Instance()->gameConfig(); }
    static const AcupointsData& line(int uid) { return *GameConfigMgr::Instance()->FindAcupointsData(uid); }
    static int last(int uid) { return static_cast<int>(line(uid).acupoints.size()) - 1; }
    static bool shown(const engine::SceneObject* o) { return o && o->activeInHierarchy(); }
    template <class T>
    static bool shown(const engine::Ref<T>& c) {
        return c && c->gameObject().activeInHierarchy();
    }
    engine::SimulatedAdvertService& adverts() const {
        return *game->harness->world().system<engine::AdvertSystem>().simulated();
    }
    std::string notice() const {
        std::string text;
        for (auto* t : game->harness->world().find("UI")->getComponentsInChildren<engine::Text>(true))
            if (t->gameObject().parent() && t->gameObject().parent()->name().starts_with("SignPopups"))
                text = t->text();
        return text;
    }
    static std::string ago(double seconds) {
        return std::to_string(StoredMoment::Parse(StoredMoment::Now())->addSeconds(-seconds).toBinary());
    }
    // The base gain of one meditation.
    static double baseGain() {
        return std::nearbyint(config().GetAcuPowerPerSecond() *
                              static_cast<double>(config().GainAcuOnceDuration));
    }

    enginetest::TempFolder folder;
    std::unique_ptr<BoardGame> game;
};

TEST_F(MeridiansPanelTest, TheLineAndPointOfferedFollowTheSavedLines) {
    start(30);  // the configuration the cases read
    const int maxUid = GameConfigMgr::Instance()->MaxAcupointUid();
    struct Case {
        const char* what;
        int level;
        std::vector<PlayerAcupoint> lines;
        int uid, point;
        bool locked;  // the lock notice and an untappable open button
        bool allOpen = false;
    };
    const Case cases[] = {
        {"a new player", 30, {}, 1, 0, false},
        {"locked by level", 60, {{1, last(1)}, {2, last(2)}}, 3, 0, true},
        {"half open", 30, {{1, 1}}, 1, 2, false},
        {"complete with a next line", 50, {{1, last(1)}}, 2, 0, false},
        {"saved out of order", 300, {{2, 0}, {1, last(1)}}, 2, 1, false},
        {"all open", 300, {{maxUid, last(maxUid)}}, maxUid, last(maxUid), true, true},
        // Records the hero skips are passed over: an unknown line, a point past its line.
        {"an unknown line last", 50, {{1, last(1)}, {99, 0}}, 2, 0, false},
        {"a point past its line", 50, {{1, 2}, {2, 50}}, 1, 3, false},
    };
    for (const Case& c : cases) {
        start(c.level, c.lines, 1e9);
        open();
        EXPECT_EQ(panel()->CurAcuUid(), c.uid) << c.what;
        EXPECT_EQ(panel()->CurPointIndex(), c.point) << c.what;
        EXPECT_EQ(panel()->AcuNameText->text(), line(c.uid).totalName) << c.what;
        // Plenty of power: the marks ask for the point, unless there is none left to open.
        EXPECT_EQ(panel()->panelRed->activeSelf(), !c.allOpen) << c.what;
        ASSERT_TRUE(click(kMeridianTab));
        EXPECT_EQ(shown(panel()->unlockText), c.locked) << c.what;
        EXPECT_EQ(panel()->gainPointButton->interactable(), !c.locked) << c.what;
        if (c.locked) {
            EXPECT_EQ(panel()->unlockText->text(),
                      c.allOpen ? "已打通所有经脉"
                                : "通过" + std::to_string(line(c.uid).unlockSceneLevel - 1) + "关解锁经脉")
                << c.what;
        }
        ASSERT_NE(panel()->CurAcuMap(), nullptr) << c.what;
        EXPECT_EQ(panel()->CurAcuMap()->pointsImage.size(), line(c.uid).acupoints.size()) << c.what;
        EXPECT_EQ(panel()->pointNameText->text(),
                  line(c.uid).acupoints[static_cast<size_t>(c.point)].acupName)
            << c.what;
        EXPECT_EQ(panel()->buttonRed->activeSelf(), !c.allOpen) << c.what;
        const auto* map = panel()->CurAcuMap();
        for (int i = 0; i < static_cast<int>(map->pointsImage.size()); ++i)
            EXPECT_EQ(map->PointImage(i)->sprite(), i < c.point    ? panel()->pointUnlockedSprite
                                                    : i == c.point ? panel()->curPointSprite
                                                                   : panel()->pointLockedSprite)
                << c.what << " point " << i;
    }
}

TEST_F(MeridiansPanelTest, APointOpensAtExactlyItsCostAndNotBelowIt) {
    start(30);
    const double cost = line(1).acupoints[0].needMat;
    setLines({}, cost - 1);
    open();
    ASSERT_TRUE(click(kMeridianTab));
    EXPECT_TRUE(shown(panel()->canGainText));
    EXPECT_EQ(panel()->canGainText->text(), "真气不足");
    EXPECT_FALSE(panel()->buttonRed->activeSelf());
    EXPECT_FALSE(panel()->panelRed->activeSelf());
    ASSERT_TRUE(click(kOpenPoint));
    EXPECT_EQ(notice(), "真气不足，无法打通经脉");
    EXPECT_DOUBLE_EQ(addition().acuPower, cost - 1);
    EXPECT_TRUE(addition().playerAcupoints.empty());
    UIMgr::Instance()->CloseUI("UI_Acupoints");
    game->harness->frames(1);

    addition().acuPower = cost;
    const float atkBefore = hero().cControler()->Status()->acupoint_atk_addtion;
    open();
    EXPECT_TRUE(panel()->panelRed->activeSelf()) << "at equality";
    ASSERT_TRUE(click(kMeridianTab));
    EXPECT_FALSE(shown(panel()->canGainText));
    EXPECT_TRUE(panel()->buttonRed->activeSelf());
    EXPECT_EQ(panel()->needPowerText->text(),
              Utils::GetNumberString(cost, "0") + "/" + Utils::GetNumberString(cost, "0"));
    ASSERT_TRUE(click(kOpenPoint));
    EXPECT_DOUBLE_EQ(addition().acuPower, 0);
    ASSERT_EQ(addition().playerAcupoints.size(), 1u);
    EXPECT_EQ(addition().playerAcupoints[0].unlockIndex, 0);
    EXPECT_FLOAT_EQ(hero().cControler()->Status()->acupoint_atk_addtion,
                    atkBefore + line(1).acupoints[0].atkAddtion);
    EXPECT_FALSE(panel()->gainPointButton->interactable());
    EXPECT_TRUE(shown(panel()->PointEffectObject.get()));
    // Half a second later the panel offers the next point, on the meridian tab.
    game->harness->seconds(0.4);
    EXPECT_EQ(panel()->CurPointIndex(), 0);
    game->harness->seconds(0.2);
    EXPECT_EQ(panel()->CurPointIndex(), 1);
    EXPECT_TRUE(shown(panel()->GainAcuPanel));
    EXPECT_EQ(panel()->pointNameText->text(), line(1).acupoints[1].acupName);
    EXPECT_TRUE(panel()->gainPointButton->interactable());
    EXPECT_EQ(game->savedRecord().is_object(), true);
}

TEST_F(MeridiansPanelTest, ALockedLineRefusesWithItsSign) {
    start(10, {}, 1e6);
    // The main button is locked below its level; the panel itself refuses too.
    UIMgr::Instance()->OpenUI<UI_Acupoints>("UI_Acupoints");
    game->harness->frames(1);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->unlockText->text(), "通过29关解锁经脉");
    panel()->SelectAcuPanel();
    panel()->GainPoint();
    EXPECT_EQ(notice(), "还未解锁经脉");
    EXPECT_DOUBLE_EQ(addition().acuPower, 1e6);
}

TEST_F(MeridiansPanelTest, AMeditationStartsRunsOutIsSpedUpAndCollectsPlainOrDoubled) {
    start(30);
    open();
    EXPECT_TRUE(BattleManager::Instance()->isPauseBattle());
    EXPECT_TRUE(shown(panel()->GainPowerPanel));
    EXPECT_EQ(panel()->RestTitleText->text(), "打坐时间:");
    EXPECT_EQ(panel()->RestTimeText->text(), Utils::GetTimeString(config().GetGainAcuOnceDuration()));
    EXPECT_EQ(panel()->RestCountText->text(), std::to_string(config().GetDayGainAcuCount()));
    EXPECT_EQ(panel()->GainPowerText->text(), Utils::GetNumberString(baseGain(), "0"));
    EXPECT_NE(panel()->HeroModel(), nullptr) << "the hero sits in the meditation tab";

    ASSERT_TRUE(click(kStart));
    EXPECT_TRUE(addition().inGainAcuPower);
    EXPECT_EQ(addition().gainAcuPowerCount, 1);
    game->harness->frames(1);
    EXPECT_EQ(panel()->RestTitleText->text(), "剩余时间:");
    EXPECT_FALSE(shown(panel()->DoGainPowerButton));
    EXPECT_TRUE(shown(panel()->SkipButton));
    EXPECT_FALSE(shown(panel()->GainButton));

    // An advert that does not finish changes nothing; a finished one takes off its time.
    adverts().setResult(engine::AdvertResult::Skipped);
    ASSERT_TRUE(click(kSkip));
    game->harness->seconds(0.5);
    EXPECT_EQ(addition().gainAcuFasterCount, 0);
    adverts().setResult(engine::AdvertResult::Finished);
    const int speedUps =
        static_cast<int>(std::ceil(config().GetGainAcuOnceDuration() / config().GainAcuFasterTime));
    for (int i = 0; i < speedUps; ++i) {
        ASSERT_TRUE(click(kSkip)) << i;
        game->harness->seconds(0.5);
    }
    EXPECT_EQ(addition().gainAcuFasterCount, speedUps);
    game->harness->frames(1);
    EXPECT_TRUE(shown(panel()->GainButton));
    EXPECT_TRUE(shown(panel()->DoubleButton));
    EXPECT_FALSE(shown(panel()->SkipButton));

    ASSERT_TRUE(click(kCollect));
    EXPECT_DOUBLE_EQ(addition().acuPower, baseGain());
    EXPECT_FALSE(addition().inGainAcuPower);
    EXPECT_EQ(addition().gainAcuFasterCount, 0);
    EXPECT_EQ(panel()->AcupowerText->text(), Utils::GetNumberString(baseGain(), "0"));
    // Five orbs fly to the power icon and vanish there.
    auto orbs = [] {
        return panel()->Overlay->gameObject().getComponentsInChildren<AcupointEffect>(true).size();
    };
    EXPECT_EQ(orbs(), static_cast<size_t>(UI_Acupoints::OrbCount));
    game->harness->seconds(3);
    EXPECT_EQ(orbs(), 0u);

    // A second meditation, long over by its stored start, collected doubled after an advert.
    ASSERT_TRUE(click(kStart));
    addition().gainAcuPowerTime = ago(config().GetGainAcuOnceDuration() + 1);
    game->harness->frames(1);
    ASSERT_TRUE(shown(panel()->DoubleButton));
    adverts().setResult(engine::AdvertResult::Failed);
    ASSERT_TRUE(click(kDouble));
    game->harness->seconds(0.5);
    EXPECT_TRUE(addition().inGainAcuPower);
    adverts().setResult(engine::AdvertResult::Finished);
    ASSERT_TRUE(click(kDouble));
    game->harness->seconds(0.5);
    EXPECT_DOUBLE_EQ(addition().acuPower, 3 * baseGain());
    EXPECT_EQ(addition().gainAcuPowerCount, 2);

    ASSERT_TRUE(click(kBack));
    game->harness->frames(2);
    EXPECT_EQ(panel(), nullptr);
}

TEST_F(MeridiansPanelTest, NoMeditationsLeftLeaveTheStartButtonUntappable) {
    start(30);
    open();
    addition().gainAcuPowerCount = config().GetDayGainAcuCount();
    game->harness->frames(1);
    EXPECT_EQ(panel()->RestCountText->text(), "0");
    EXPECT_FALSE(panel()->DoGainPowerButton->interactable());
    addition().gainAcuPowerCount = config().GetDayGainAcuCount() + 3;
    game->harness->frames(1);
    EXPECT_EQ(panel()->RestCountText->text(), "0");
}

TEST_F(MeridiansPanelTest, TheTotalsPageSumsTheHeroAndListsCompleteLinesOnly) {
    start(300);
    setLines({{1, last(1)}, {2, 1}, {99, 0}, {3, last(3)}}, 0);
    open();
    ASSERT_TRUE(click(kTotal));
    ASSERT_TRUE(shown(panel()->TotalPanel));
    const CStatus& status = *hero().cControler()->Status();
    EXPECT_EQ(panel()->TotalText->text(),
              "总攻击力:" + Utils::GetNumberString(status.acupoint_atk_addtion * 100.0, "0") + "%\r\n" +
                  "总血量:" + Utils::GetNumberString(status.acupoint_hp_addtion * 100.0, "0") + "%\r\n" +
                  UI_Acupoints::GetAcuEffectString(line(1)) + "\r\n" +
                  UI_Acupoints::GetAcuEffectString(line(3)) + "\r\n");
    ASSERT_TRUE(click(kCloseTotal));
    EXPECT_FALSE(shown(panel()->TotalPanel));
}

TEST_F(MeridiansPanelTest, ACompleteGatheringLineHalvesTheDayDoublesTheLengthAndGainsTwoAndAHalfTimes) {
    start(100);
    setLines({{1, last(1)}, {2, last(2)}, {3, last(3)}}, 0);
    ASSERT_EQ(line(3).effectData.effectType, AcupointsData::EffectType::GainAcuEnhance);
    open();
    EXPECT_EQ(panel()->RestCountText->text(), std::to_string(config().DaylyGainAcuCount / 2));
    EXPECT_EQ(panel()->RestTimeText->text(), Utils::GetTimeString(2 * config().GainAcuOnceDuration));
    const double gain = std::nearbyint(2.5 * config().GetAcuPowerPerSecond() * config().GainAcuOnceDuration);
    EXPECT_EQ(panel()->GainPowerText->text(), Utils::GetNumberString(gain, "0"));
}

TEST_F(MeridiansPanelTest, APlayersLineReadsItsPointsAndItsEffectOnlyWhenComplete) {
    start(30);
    using E = AcupointsData::EffectType;
    // The shipped lines: 1 lengthens double attack, 5 strengthens it.
    ASSERT_EQ(line(1).effectData.effectType, E::D_AtkDuration);
    ASSERT_EQ(line(5).effectData.effectType, E::D_AtkMulti);
    const PlayerAcupoint none{1, -1}, half{1, 1}, full{1, last(1)}, strongHalf{5, 0}, strongFull{5, last(5)};
    EXPECT_FLOAT_EQ(none.GetAtkAddtion(), 0);
    EXPECT_FLOAT_EQ(half.GetAtkAddtion(), line(1).acupoints[0].atkAddtion + line(1).acupoints[1].atkAddtion);
    EXPECT_FALSE(half.isAllAcuUnlock());
    EXPECT_TRUE(full.isAllAcuUnlock());
    EXPECT_FLOAT_EQ(half.GetAtkDurationMulti(), 1);
    EXPECT_FLOAT_EQ(full.GetAtkDurationMulti(), std::stof(line(1).effectData.effectParams[0]));
    EXPECT_FLOAT_EQ(strongHalf.GetAtkMulti(), 2) << "an incomplete line keeps the plain double";
    EXPECT_FLOAT_EQ(strongFull.GetAtkMulti(), std::stof(line(5).effectData.effectParams[0]));
    EXPECT_EQ(full.GetGainAcuEnhance(), 0);
    EXPECT_EQ(full.GetAcupoint(last(1) + 1), nullptr);
    EXPECT_FALSE((PlayerAcupoint{99, 0}.Usable()));
    EXPECT_FALSE((PlayerAcupoint{1, last(1) + 1}.Usable()));
    EXPECT_TRUE(none.Usable());
}

TEST(MeridianEffectText, EachEffectHasItsText) {
    using E = AcupointsData::EffectType;
    struct Case {
        E type;
        std::vector<std::string> params;
        const char* text;
    };
    for (const Case& c : {Case{E::D_AtkDuration, {"1.5"}, "双倍攻击持续时间翻倍"},
                          Case{E::TreasureAddition, {}, "关卡箱子广告多获得一枚武功碎片"},
                          Case{E::D_AtkMulti, {"3.0"}, "双倍攻击效果加强为3倍"},
                          Case{E::D_BonusMulti, {"2.5"}, "双倍收益效果加强为2.5倍"},
                          Case{E::GainAcuEnhance, {}, "打坐效果加强"}, Case{E::Invalid, {}, ""}}) {
        AcupointsData data;
        data.effectData.effectType = c.type;
        data.effectData.effectParams = c.params;
        EXPECT_EQ(UI_Acupoints::GetAcuEffectString(data), c.text);
    }
}

}  // namespace
