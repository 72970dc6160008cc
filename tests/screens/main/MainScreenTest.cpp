// The main screen played as a player would, on the shipped content: its feature buttons by the stage
// level reached, their handlers, the result banners with the defeat offer, the auto-merge advert, and
// the texts, countdowns, red points and announcements of its frame under a manual clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Utils.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/AdditionSaveData.h"
#include "engine/base/Number.h"
#include "engine/platform/AdvertSystem.h"
#include "engine/platform/SimulatedAdvertService.h"
#include "screens/board/BoardGame.h"
#include "support/GuideFinger.h"

namespace {

class MainScreenTest : public ::testing::Test {
protected:
    void start(int maxLevel, engine::Json extra = engine::Json::object()) {
        engine::Json record = std::move(extra);
        record["maxPassedSceneLevel"] = maxLevel;
        if (!record.contains("currentSceneLevel")) record["currentSceneLevel"] = std::min(maxLevel, 4);
        if (!record.contains("saveMoney")) record["saveMoney"] = "1000";
        game.reset();  // a game still running would save over the record
        BoardGame::writeRecord(folder.path(), record);
        game = std::make_unique<BoardGame>(folder.path());
        ASSERT_TRUE(game->start());
    }
    // The main screen shown again, as a level advance does, with the tutorials on as the game ships.
    void showAgain() {
        ASSERT_TRUE(config().isOpenGuide);
        UIMgr::Instance()->OpenUI<UI_Main>("UI_Main");
    }
    GameConfig& config() const { return *GameConfigMgr::Instance()->gameConfig(); }
    UI_Main& main() const { return *game->main(); }
    int logged(std::string_view fragment) const { return game->harness->log().count(fragment); }
    static bool shown(const engine::Button* b) { return b && b->gameObject().activeSelf(); }
    static bool locked(const engine::Button* b) {
        const engine::SceneObject* lock = b ? b->gameObject().find("lock") : nullptr;
        return lock && lock->activeSelf();
    }
    // The text of the floating notice last shown.
    std::string notice() const {
        std::string text;
        for (auto* t : game->harness->world().find("UI")->getComponentsInChildren<engine::Text>(true))
            if (t->gameObject().parent() && t->gameObject().parent()->name().starts_with("SignPopups2"))
                text = t->text();
        return text;
    }
    engine::SimulatedAdvertService& adverts() const {
        return *game->harness->world().system<engine::AdvertSystem>().simulated();
    }

    enginetest::TempFolder folder;
    std::unique_ptr<BoardGame> game;
};

TEST_F(MainScreenTest, ANewGameStartsWithAnEmptyRowAndTheBuyButtonHeldForTheFirstTutorial) {
    game.reset();
    // A new player's record after the opening: the missing lists and groups take their new-game values.
    BoardGame::writeRecord(folder.path(), {{"saveMoney", "100"}, {"curGuideState", 0}});
    game = std::make_unique<BoardGame>(folder.path());
    ASSERT_TRUE(game->start());
    for (const std::string& tile : game->row().ToSaveData()) EXPECT_EQ(tile, "Null");
    EXPECT_FALSE(main().BuySkillButton->interactable());
    // The first tutorial lies over the screen, and the fight waits for it.
    EXPECT_EQ(UIMgr::Instance()->TopUI->Identity, "UI_Guide1");
    game->harness->seconds(2.5);
    EXPECT_TRUE(BattleManager::Instance()->currentSpawnData().empty());
    // Its finger followed to the end, the row holds its tile and the stage's fight begins.
    EXPECT_TRUE(followGuidesUntil(game->harness->host(), *game->input,
                                  [] { return !BattleManager::Instance()->currentSpawnData().empty(); }));
    EXPECT_EQ(game->row().ToSaveData()[0], "A,3");
    EXPECT_EQ(game->hero().playerEquipGroup.size(), 1u);
}

TEST_F(MainScreenTest, AdvancingToAFeaturesUnlockLevelUnlocksItsButton) {
    start(39, {{"currentSceneLevel", 39}});
    showAgain();
    ASSERT_TRUE(locked(main().PackButton.get()));
    GameManager::Instance()->NextSceneLevel();
    EXPECT_FALSE(locked(main().PackButton.get()));
}

TEST_F(MainScreenTest, FeatureButtonsShowAndUnlockAsTheStageLevelsAreReached) {
    struct Case {
        int level;
        bool skillBook, shop, boosts, buyUsable, trash, storyLocked, packShown, packLocked;
    };
    // The shipped unlock levels: story at 20, bag shown at 35 and open at 40.
    const Case cases[] = {
        {3, false, false, false, false, false, true, false, true},
        {4, false, false, false, true, true, true, false, true},
        {10, false, false, false, true, true, true, false, true},
        {11, true, false, false, true, true, true, false, true},
        {14, true, true, false, true, true, true, false, true},
        {20, true, true, false, true, true, false, false, true},
        {22, true, true, true, true, true, false, false, true},
        {35, true, true, true, true, true, false, true, true},
        {40, true, true, true, true, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        start(c.level);
        showAgain();
        EXPECT_EQ(shown(main().SkillButton.get()), c.skillBook);
        EXPECT_EQ(shown(main().AutoMergeButton.get()), c.skillBook);
        EXPECT_EQ(shown(main().ShopButton.get()), c.shop);
        EXPECT_EQ(shown(main().DoubleAttackButton.get()), c.boosts);
        EXPECT_EQ(shown(main().DoubleBonusButton.get()), c.boosts);
        EXPECT_EQ(main().BuySkillButton->interactable(), c.buyUsable);
        EXPECT_EQ(main().TrashCan->gameObject().activeSelf(), c.trash);
        EXPECT_TRUE(shown(main().MissionButton.get()));
        EXPECT_EQ(locked(main().MissionButton.get()), c.storyLocked);
        EXPECT_EQ(shown(main().PackButton.get()), c.packShown);
        EXPECT_EQ(locked(main().PackButton.get()), c.packLocked);
    }
}

TEST_F(MainScreenTest, ALockedFeatureNamesTheLevelToPassAndAnOpenOneOpensItsPanel) {
    start(39);
    showAgain();
    ASSERT_TRUE(game->input->click("UI/UI_Main/BottomButtons/PackButton"));
    EXPECT_EQ(notice(), "Equipment unlocks after stage 39");
    EXPECT_EQ(UIMgr::Instance()->FindUI<UIBase>("UI_Pack"), nullptr);

    start(40);
    showAgain();
    ASSERT_TRUE(game->input->click("UI/UI_Main/BottomButtons/PackButton"));
    const auto* bag = UIMgr::Instance()->FindUI<UIBase>("UI_Pack");
    ASSERT_NE(bag, nullptr);
    EXPECT_TRUE(bag->gameObject().activeSelf());
    EXPECT_EQ(logged("Can't Find UI by Name = UI_Pack"), 0);
}

TEST_F(MainScreenTest, TheChallengeOpensOnlyDuringAStageFight) {
    start(50);
    showAgain();
    ASSERT_FALSE(BattleManager::Instance()->isUnderGroupBattle());
    main().OpenChallenge();
    EXPECT_EQ(notice(), "The challenge mode cannot be entered now");
    EXPECT_EQ(UIMgr::Instance()->FindUI<UIBase>("UI_ChallengeManager"), nullptr);
    // Between fights the challenge button looks locked.
    game->harness->frames(1);
    EXPECT_TRUE(main().ChallengeButtonLock->activeSelf());
    // The record is past the challenge tutorial, so its request stays down.
    EXPECT_FALSE(main().showsChallengeOpenGuide());
    // Once the stage fight runs, the button opens the map panel over it.
    game->harness->seconds(3);
    ASSERT_TRUE(BattleManager::Instance()->isUnderGroupBattle());
    ASSERT_TRUE(game->input->click("UI/UI_Main/BottomButtons/ChallengeButton"));
    const auto* maps = UIMgr::Instance()->FindUI<UIBase>("UI_ChallengeManager");
    ASSERT_NE(maps, nullptr);
    EXPECT_TRUE(maps->gameObject().activeSelf());
    EXPECT_EQ(UIMgr::Instance()->TopUI.get(), maps);
}

TEST_F(MainScreenTest, EveryThirdDefeatSinceTheStartBringsTheDefeatOffer) {
    start(10);
    const auto offered = [] {
        const auto* pop = UIMgr::Instance()->FindUI<UIBase>("UI_DeathPop");
        return pop && pop->gameObject().activeSelf();
    };
    // The player closes the offer at once.
    const auto take = [&] {
        const bool shown = offered();
        if (shown) UIMgr::Instance()->CloseUI("UI_DeathPop", true);
        return shown;
    };
    for (const bool win : {false, false, true, false}) {
        main().ShowResult(win, true);
        game->harness->seconds(0.5);
    }
    EXPECT_FALSE(offered());
    game->harness->seconds(0.6);  // one second of real time after the third defeat
    EXPECT_TRUE(take());
    EXPECT_EQ(main().deathCount(), 0);
    for (int i = 0; i < 2; ++i) main().ShowResult(false, true);
    game->harness->seconds(2);
    EXPECT_FALSE(offered());
    main().ShowResult(false, true);
    game->harness->seconds(1.2);
    EXPECT_TRUE(take());
}

TEST_F(MainScreenTest, AWinShowsItsBannerAndThenTheNextLevelBegins) {
    start(10, {{"currentSceneLevel", 6}});
    main().ShowResult(true, true);
    game->harness->frames(5);
    EXPECT_TRUE(main().WinFade->gameObject().activeSelf());
    game->harness->seconds(2.5);  // 0.5 in, 1 held, 0.5 out, then 0.2 s to the next level
    EXPECT_EQ(game->player().currentSceneLevel, 7);
    EXPECT_EQ(game->savedRecord()["currentSceneLevel"], 7);

    main().ShowResult(false, true);
    game->harness->frames(5);
    EXPECT_TRUE(main().LoseFade->gameObject().activeSelf());
    game->harness->seconds(4.2);  // the banner, then 2 s before the step back
    EXPECT_EQ(game->player().currentSceneLevel, 6);
}

TEST_F(MainScreenTest, TheAutoMergeAdvertGrantsTheBoostForAWatchedOrFailedVideoOnly) {
    struct Case {
        engine::AdvertResult result;
        bool granted;
    };
    for (const Case c : {Case{engine::AdvertResult::Finished, true}, Case{engine::AdvertResult::Failed, true},
                         Case{engine::AdvertResult::Skipped, false}}) {
        SCOPED_TRACE(std::string(engine::enumName(c.result)));
        start(11);
        adverts().setResult(c.result);
        ASSERT_TRUE(game->input->click("UI/UI_Main/Boosts/AutoMergeButton"));
        game->harness->seconds(0.5);
        EXPECT_EQ(game->storage().isAutoMerge, c.granted);
        EXPECT_EQ(GameManager::Instance()->GetAutoMergeRestTime() > 0, c.granted);
        EXPECT_EQ(game->savedRecord()["lastAutoMergeTime"] != "0", c.granted);
        EXPECT_FALSE(BattleManager::Instance()->isPauseBattle());
    }
    // While a boost runs, the button does nothing.
    const std::string stamp = game->player().lastAutoMergeTime;
    game->harness->deviceClock().advance(1);
    adverts().setResult(engine::AdvertResult::Finished);
    main().OnAutoMergeButton();
    game->harness->seconds(0.5);
    main().OnAutoMergeButton();
    game->harness->seconds(0.5);
    const std::string granted = game->player().lastAutoMergeTime;
    main().OnAutoMergeButton();
    game->harness->seconds(0.5);
    EXPECT_NE(granted, stamp);
    EXPECT_EQ(game->player().lastAutoMergeTime, granted);
}

TEST_F(MainScreenTest, TextsAndCountdownsFollowThePlayerAndTheClock) {
    start(30, {{"currentSceneLevel", 12}, {"buyLevel", 3}, {"saveMoney", "123456"}, {"storyShowCount", 2}});
    game->harness->frames(1);
    EXPECT_EQ(main().sceenLevelText->text(), "Stage 12");
    EXPECT_EQ(main().moneytext->text(), "12.35e4");  // ten thousands, as the English table writes them
    EXPECT_EQ(main().buyLevelText->text(), "Inner Power: Lv.3");
    const double cost = GameConfigMgr::Instance()->FindBuyData(3)->BuyCost;
    EXPECT_EQ(main().buyCostText->text(), Utils::GetNumberString(cost, "0"));
    // No boost runs: the countdowns stand at zero; two stories are left and none cools down.
    game->harness->seconds(0.6);
    EXPECT_EQ(main().AutoMergeText->text(), "00:00");
    EXPECT_TRUE(main().StoryTips->activeSelf());
    EXPECT_FALSE(main().StoryIntervalText->activeSelf());

    GameManager::Instance()->SyncAutoMerge();
    const float full = GameManager::Instance()->GetAutoMergeRestTime();
    game->harness->deviceClock().advance(61);
    game->harness->seconds(0.6);
    // Refreshed at some half second of the last 0.6.
    const std::string shown = main().AutoMergeText->text();
    EXPECT_TRUE(shown == Utils::GetTimeString(full - 61) || shown == Utils::GetTimeString(full - 61.6f))
        << shown;
    // The story cooldown shows instead of the count while it runs.
    GameManager::Instance()->SyncStoryShow();
    game->harness->seconds(0.6);
    EXPECT_FALSE(main().StoryTips->activeSelf());
    EXPECT_TRUE(main().StoryIntervalText->activeSelf());
    game->player().storyShowCount = 0;
    game->harness->seconds(0.6);
    EXPECT_EQ(main().StoryIntervalText->getComponentInChildren<engine::Text>()->text(), "今日已达上限");
}

TEST_F(MainScreenTest, RedPointsFollowTheRecordsAndTheDailyGatheringLimit) {
    start(30);
    auto& addition = *GameManager::Instance()->GetAdditionData();
    auto& player = game->player();
    const auto frame = [this] { game->harness->frames(1); };
    // Gatherings left today light the meridians, whatever the power.
    addition.gainAcuPowerCount = config().GetDayGainAcuCount() - 1;
    frame();
    EXPECT_TRUE(main().AcupointRedPoint->activeSelf());
    addition.gainAcuPowerCount = config().GetDayGainAcuCount();
    addition.acuPower = 0;
    frame();
    EXPECT_FALSE(main().AcupointRedPoint->activeSelf());
    // Enough power for the first point of the first line.
    addition.acuPower = GameConfigMgr::Instance()->FindAcupointsData(1)->acupoints.front().needMat;
    frame();
    EXPECT_TRUE(main().AcupointRedPoint->activeSelf());

    // The free box has adverts left and no cooldown: the shop is lit until its cooldown starts and
    // every advert offer is spent.
    frame();
    EXPECT_TRUE(main().ShopRedpoint->activeSelf());
    for (const auto& box : {main().coinTreasure, main().freeBoxTreasure, main().maxBoxTreasure})
        player.BoxAdCount[static_cast<size_t>(box->boxId)] = box->adCount;
    frame();
    EXPECT_FALSE(main().ShopRedpoint->activeSelf());
    // A saved array too short for a box is logged and the box skipped.
    player.BoxAdCount.resize(1);
    frame();
    EXPECT_FALSE(main().ShopRedpoint->activeSelf());
    EXPECT_GT(logged("No saved advert count for shop box"), 0);

    player.haveItemLevelUp = true;
    addition.showSkinRed = true;
    frame();
    EXPECT_TRUE(main().skillUpArrow->activeSelf());
    EXPECT_TRUE(main().PackRedPoint->activeSelf());
}

TEST_F(MainScreenTest, NewSkillsAreAnnouncedOneAtATimeTheLastGainedFirst) {
    start(12);
    main().AddNewSkillShow("B#1");
    main().AddNewSkillShow("C#2");
    main().AddNewSkillShow("B#1");
    main().AddNewSkillShow("Z#9");
    EXPECT_EQ(main().newSkillStack(), (std::vector<std::string>{"B#1", "C#2", "Z#9"}));
    // Nothing opens while another panel covers the main screen.
    UIMgr::Instance()->OpenUI<UIBase>("UI_TrashConfrim");
    game->harness->frames(3);
    EXPECT_EQ(main().newSkillStack().size(), 3u);
    UIMgr::Instance()->CloseUI("UI_TrashConfrim");
    game->harness->frames(1);
    // A damaged mark is dropped with a word; then the last one gained shows, and the next waits for it.
    EXPECT_EQ(logged("\"Z#9\" is not a new-skill mark"), 1);
    game->harness->frames(2);
    const auto announced = [] {
        const auto* pop = UIMgr::Instance()->FindUI<UIBase>("UI_NewSkill");
        return pop && pop->gameObject().activeSelf();
    };
    for (const char* mark : {"C#2", "B#1"}) {
        ASSERT_TRUE(announced()) << mark;
        EXPECT_EQ(main().newSkillStack().size(), std::string(mark) == "C#2" ? 1u : 0u) << mark;
        ASSERT_TRUE(game->input->click("UI/UI_NewSkill/Card/uiGetButton")) << mark;
        game->harness->frames(2);
    }
    EXPECT_FALSE(announced());
    EXPECT_EQ(logged("Can't Find UI by Name = UI_NewSkill"), 0);
}

TEST_F(MainScreenTest, TheReviveOfferWaitsUntilTheMainScreenIsOnTop) {
    start(30, {{"currentSceneLevel", 30}});
    const auto offer = [] {
        const auto* panel = UIMgr::Instance()->FindUI<UIBase>("UI_Reborn");
        return panel && panel->gameObject().activeSelf();
    };
    UIMgr::Instance()->OpenUI<UIBase>("UI_TrashConfrim");
    main().showReborn = true;
    game->harness->frames(3);
    EXPECT_TRUE(main().showReborn);
    EXPECT_FALSE(offer());
    UIMgr::Instance()->CloseUI("UI_TrashConfrim");
    game->harness->frames(2);
    EXPECT_FALSE(main().showReborn);
    EXPECT_TRUE(offer());

    // Resources without the offer's template: the offer counts as refused, with a word.
    game.reset();
    const auto resources = folder.path() / "resources";
    std::filesystem::copy(std::filesystem::path(WUXIA_SOURCE_DIR) / "data", resources,
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove(resources / "Prefabs/UI/UI_Reborn.json");
    game = std::make_unique<BoardGame>(folder.path());
    game->resources = resources.string();
    ASSERT_TRUE(game->start());
    main().showReborn = true;
    game->harness->frames(2);
    EXPECT_FALSE(offer());
    EXPECT_EQ(logged("No revive offer to show: the defeat stands"), 1);
    EXPECT_EQ(game->player().failedBossLevel, 30);
    EXPECT_TRUE(main().LoseFade->gameObject().activeSelf());
}

TEST_F(MainScreenTest, TheLevelUpBoxSitsOverAFilledSlotAndGoesWithTheOffer) {
    start(30, {{"equipSkills", std::vector<std::string>{"Null", "A,2", "Null", "Null", "Null"}}});
    GameManager::Instance()->TestGenRandomLvUp();
    main().ShowLvUpBox();
    ASSERT_TRUE(main().LvBoxRect->gameObject().activeSelf());
    const int filled = game->row().equipSkills.begin()->first;
    const float slotX = game->row().equipSlots[static_cast<size_t>(filled)]->transform().position().x;
    EXPECT_NEAR(main().LvBoxRect->transform().position().x, slotX, 0.5f);
    game->harness->frames(1);
    EXPECT_FALSE(main().LvBoxText->text().empty());
    GameManager::Instance()->ResetRandomLvUp();
    game->harness->frames(1);
    EXPECT_FALSE(main().LvBoxRect->gameObject().activeSelf());
}

TEST_F(MainScreenTest, TheBuyButtonHintsAtAFullStorage) {
    start(10, {{"playerSkills", std::vector<std::string>(10, "A,1")}, {"shortageLevel", 0}});
    ASSERT_TRUE(game->storage().isFull());
    const double money = game->player().GetMoney();
    ASSERT_TRUE(game->input->click("UI/UI_Main/BoardArea/BuySkillButton"));
    EXPECT_GT(main().BuyEnoughHint->color().a, 0.9);
    game->harness->seconds(2);
    EXPECT_DOUBLE_EQ(main().BuyEnoughHint->color().a, 0);
    EXPECT_TRUE(main().BuyEnoughHint->gameObject().activeSelf());
    EXPECT_DOUBLE_EQ(game->player().GetMoney(), money);
}

TEST_F(MainScreenTest, AdvancingRefreshesTheRowsSlotsUpToLevelSeventeen) {
    start(16, {{"currentSceneLevel", 16}});
    game->row().RefreshEquipSlotCount();
    EXPECT_EQ(game->row().SlotCount, 4);
    GameManager::Instance()->NextSceneLevel();
    EXPECT_EQ(game->row().SlotCount, 5);
}

}  // namespace
