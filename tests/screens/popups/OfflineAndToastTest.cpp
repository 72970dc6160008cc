// The offline-earnings panel after an absence (collect, double for a watched advert, nothing more for a
// failed one) and the toast, on the shipped content through the real panels.
#include <gtest/gtest.h>

#include "core/Utils.h"
#include "core/config/GameConfigMgr.h"
#include "engine/base/Number.h"
#include "engine/platform/AdvertSystem.h"
#include "engine/platform/SimulatedAdvertService.h"
#include "engine/time/DateTime.h"
#include "engine/time/Time.h"
#include "screens/board/BoardGame.h"
#include "screens/popups/UI_OffLine.h"
#include "screens/popups/UI_Tips.h"

namespace {

class OfflinePanelTest : public ::testing::Test {
protected:
    // A player who left the game `hours` ago at stage level `level`.
    void start(double hours, int level = 30) {
        engine::Json record = engine::Json::object();
        record["maxPassedSceneLevel"] = level;
        record["currentSceneLevel"] = level;
        record["buyLevel"] = 2;
        record["saveMoney"] = "1000";
        // The harness's device clock starts at the start of 2024, UTC.
        const engine::DateTime start(2024, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc);
        record["lastOfflineTime"] = std::to_string(start.toLocalTime().addSeconds(-hours * 3600).toBinary());
        game.reset();  // a game still running would save over the record
        BoardGame::writeRecord(folder.path(), record);
        game = std::make_unique<BoardGame>(folder.path());
        ASSERT_TRUE(game->start());
        game->harness->frames(2);
    }
    UI_OffLine* panel() const {
        auto* p = UIMgr::Instance()->FindUI<UI_OffLine>("UI_OffLine");
        return p && p->gameObject().activeSelf() ? p : nullptr;
    }
    double money() const { return game->player().GetMoney(); }
    engine::SimulatedAdvertService& adverts() const {
        return *game->harness->world().system<engine::AdvertSystem>().simulated();
    }
    static constexpr const char* kGet = "UI/UI_OffLine/Card/getButton";
    static constexpr const char* kDouble = "UI/UI_OffLine/Card/doubleGetButton";

    enginetest::TempFolder folder;
    std::unique_ptr<BoardGame> game;
};

TEST_F(OfflinePanelTest, ARestartAfterAnAbsenceShowsThePanelAndCollectingPaysOnce) {
    start(2);
    ASSERT_NE(panel(), nullptr);
    const double earned = GameManager::Instance()->GetOfflineMoney();
    const double expected = GameConfigMgr::Instance()->gameConfig()->OfflineMoneyRatio * 2 * 7200;
    EXPECT_NEAR(earned, expected, expected * 0.01);
    EXPECT_EQ(panel()->moneyText->text(), Utils::GetNumberString(earned, "0"));
    EXPECT_TRUE(BattleManager::Instance()->isPauseBattle());
    ASSERT_TRUE(game->input->click(kGet));
    // The money comes with the last coin, and only once however often the player taps.
    game->input->click(kGet);
    EXPECT_DOUBLE_EQ(money(), 1000);
    game->harness->seconds(2);
    EXPECT_DOUBLE_EQ(money(), 1000 + earned);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_TRUE(GameManager::Instance()->isShowOffline());
    game->harness->frames(2);
    EXPECT_FALSE(BattleManager::Instance()->isPauseBattle());
}

TEST_F(OfflinePanelTest, DoublingPaysTwiceForAWatchedAdvertAndNothingForAFailedOne) {
    start(12);  // more than eight hours count as eight
    ASSERT_NE(panel(), nullptr);
    const double earned = GameManager::Instance()->GetOfflineMoney();
    EXPECT_NEAR(earned, GameConfigMgr::Instance()->gameConfig()->OfflineMoneyRatio * 2 * 28800, 1e-6);

    adverts().setResult(engine::AdvertResult::Failed);
    ASSERT_TRUE(game->input->click(kDouble));
    game->harness->seconds(2);
    EXPECT_DOUBLE_EQ(money(), 1000);
    ASSERT_NE(panel(), nullptr);
    EXPECT_TRUE(panel()->getButton->interactable());
    EXPECT_TRUE(panel()->doubleGetButton->interactable());

    adverts().setResult(engine::AdvertResult::Finished);
    ASSERT_TRUE(game->input->click(kDouble));
    game->harness->seconds(2.5);
    EXPECT_DOUBLE_EQ(money(), 1000 + 2 * earned);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_NEAR(*engine::parseDouble(game->savedRecord()["saveMoney"].get<std::string>()), 1000 + 2 * earned,
                1e-3);
}

TEST_F(OfflinePanelTest, AnAdvertNotReadySaysSoInTheToastAndTheOfferStays) {
    start(2);
    ASSERT_NE(panel(), nullptr);
    adverts().setReady(false);
    ASSERT_TRUE(game->input->click(kDouble));
    ASSERT_TRUE(UI_Tips::Instance());
    EXPECT_EQ(UI_Tips::Instance()->hint->text(), "The video is not ready yet");
    game->harness->seconds(1);
    EXPECT_TRUE(UI_Tips::Instance());
    game->harness->seconds(0.7);
    EXPECT_FALSE(UI_Tips::Instance());
    EXPECT_DOUBLE_EQ(money(), 1000);
    EXPECT_NE(panel(), nullptr);
}

TEST_F(OfflinePanelTest, BelowTheOpeningLevelOrAShortAbsenceNoPanelOpens) {
    start(2, 22);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_TRUE(GameManager::Instance()->isShowOffline());
    start(0.0001);
    EXPECT_EQ(panel(), nullptr);
}

class ToastTest : public ::testing::Test {
protected:
    void SetUp() override {
        BoardGame::writeRecord(folder.path(), engine::Json::object());
        game = std::make_unique<BoardGame>(folder.path());
        ASSERT_TRUE(game->start());
    }
    std::vector<UI_Tips*> toasts() const {
        return game->harness->world().find("UI")->getComponentsInChildren<UI_Tips>(true);
    }
    float alpha() const { return UI_Tips::Instance()->hint->color().a; }

    enginetest::TempFolder folder;
    std::unique_ptr<BoardGame> game;
};

TEST_F(ToastTest, ANewLineReplacesTheOldAndTheToastGoesWhenItsFadeEnds) {
    UI_Tips::ShowTips("铁块不足", 0, 1.5f, false);
    game->harness->seconds(0.5);
    EXPECT_LT(alpha(), 1);
    UI_Tips::ShowTips("", 200, 1.5f, true);
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(UI_Tips::Instance()->hint->text(), "广告加载中...");
    EXPECT_FLOAT_EQ(alpha(), 1);
    EXPECT_EQ(UI_Tips::Instance()->usedFont(), UI_Tips::Instance()->normalFont);
    // The first line's fade would have ended here; the second runs its own full length.
    game->harness->seconds(1.2);
    ASSERT_EQ(toasts().size(), 1u);
    game->harness->seconds(0.5);
    EXPECT_TRUE(toasts().empty());
    EXPECT_FALSE(UI_Tips::Instance());
    // The next one is made anew.
    UI_Tips::ShowTips("请先通关前边关卡", 0, 1.5f, false);
    EXPECT_EQ(toasts().size(), 1u);
}

TEST_F(ToastTest, TheFadeFollowsGameTime) {
    game->harness->seconds(2.5);  // the stage banner's end, after which the fight sets the time scale
    engine::Time::setTimeScale(0.3f);
    UI_Tips::ShowTips("x", 0, 1.5f, false);
    game->harness->frames(180);  // three seconds of real time, 0.9 s of game time
    // On real time it would have gone after 1.5 s; 0.9 s into its 1.5 it is still there, fading.
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_GT(alpha(), 0.05f);
    EXPECT_LT(alpha(), 0.9f);
    engine::Time::setTimeScale(1);
    // The duration argument does not change the fade.
    UI_Tips::ShowTips("y", 0, 10, false);
    game->harness->seconds(1.6);
    EXPECT_TRUE(toasts().empty());
}

}  // namespace
