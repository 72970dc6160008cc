// Panels opened over the real main screen, drawn by the desktop host's layers on a software renderer:
// each picture shows its panel's card over the dimmed fight. The pictures are written to the folder
// WUXIA_PICTURES names, when it is set, to be looked at.
#include <gtest/gtest.h>

#if WUXIA_HAVE_DESKTOP

#include <functional>
#include <memory>
#include <string>

#include "SoftwareScreen.h"
#include "combat/fighter/CStatus.h"
#include "core/DayRewardManager.h"
#include "core/StoredMoment.h"
#include "screens/board/BoardGame.h"
#include "screens/main/UI_Lv.h"

namespace {

class PanelPicturesTest : public ::testing::Test {
protected:
    void start(engine::Json record) {
        record["maxPassedSceneLevel"] = record.value("maxPassedSceneLevel", 30);
        record["currentSceneLevel"] = record["maxPassedSceneLevel"];
        BoardGame::writeRecord(folder.path(), record);
        game = std::make_unique<BoardGame>(folder.path());
        ASSERT_TRUE(game->start());
        game->harness->seconds(3);  // past the stage caption, into the fight
    }
    // Draws the screen with the panel open; its card is drawn in many colours.
    void look(const std::string& panel, const std::string& picture) {
        game->harness->seconds(0.5);  // pop-ups and fills settle
        ASSERT_TRUE(screen.ready());
        screen.draw(game->harness->world());
        screen.keep(picture);
        const int w = screen.width(), h = screen.height();
        EXPECT_GT(screen.colours({w / 4, h / 3, w / 2, h / 3}), 20) << panel;
    }

    enginetest::TempFolder folder;
    std::unique_ptr<BoardGame> game;
    SoftwareScreen screen;
};

TEST_F(PanelPicturesTest, TheHeroLevelPanel) {
    engine::Json record = engine::Json::object();
    record["level"] = 3;
    record["exp"] = 1350;
    start(record);
    game->hero().Status()->BaseAttack = 128;
    game->hero().Status()->BaseHealth = 960;
    ASSERT_NE(UIMgr::Instance()->OpenUI<UI_Lv>("UI_Lv"), nullptr);
    look("UI_Lv", "hero-level.png");
}

TEST_F(PanelPicturesTest, TheBoostOfferWithThreeOfFiveAdverts) {
    start(engine::Json::object());
    game->harness->host().runUntil([] { return DayRewardManager::Instance()->inited(); }, 600);
    game->player().doubleAttackAdCount = 3;
    game->player().lastDoubleAttackTime = StoredMoment::Now();
    game->player().cacheDoubleAttackDuration = 3600;
    ASSERT_TRUE(game->input->click("UI/UI_Main/Boosts/DoubleAttackButton"));
    look("UI_AdPop", "boost-offer.png");
}

TEST_F(PanelPicturesTest, TheRandomMoneyOffer) {
    engine::Json record = engine::Json::object();
    record["buyLevel"] = 6;
    start(record);
    GameManager::Instance()->TestGenRandomMoney();
    game->harness->frames(2);
    ASSERT_TRUE(game->input->click("UI/UI_Main/RandomMoney/RandomMoneyButton"));
    look("UI_RandomMoney", "random-money.png");
}

TEST_F(PanelPicturesTest, TheSignInWithTwoDaysTaken) {
    engine::Json record = engine::Json::object();
    record["getSignRewardDay"] = 2;
    record["maxPassedSceneLevel"] = 23;
    start(record);
    game->harness->host().runUntil(
        [] {
            auto* p = UIMgr::Instance()->FindUI<UIBase>("UI_SignIn");
            return p && p->gameObject().activeSelf();
        },
        300);
    look("UI_SignIn", "sign-in.png");
}

}  // namespace

#endif  // WUXIA_HAVE_DESKTOP
