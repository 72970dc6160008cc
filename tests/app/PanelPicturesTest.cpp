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
#include "screens/board/BoardGame.h"
#include "screens/main/UI_Lv.h"

namespace {

using desktoptest::SoftwareScreen;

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

}  // namespace

#endif  // WUXIA_HAVE_DESKTOP
