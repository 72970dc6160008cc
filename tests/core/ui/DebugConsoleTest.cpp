/*
 * Tests the in-game console from the log call to what is drawn on screen. Once started, it
 * receives each log line, numbers and tints it, and stores it in logInfos; the drawn view then
 * lists those lines behind a show and hide button. Storage can be checked straight after a log
 * call, but anything on screen needs frames to run first.
 */
#include <gtest/gtest.h>

#include "core/ui/DebugConsole.h"
#include "engine/render/Screen.h"

namespace {

struct DebugConsoleTest : ::testing::Test {
    void frame() { world.step(1.0 / 60); }
    // The view belongs to the fixture's world and reflects frames already run, so call frame()
    // before searching it.
    engine::DebugView& gui() { return world.system<engine::DebugView>(); }
    engine::World world;
};

TEST_F(DebugConsoleTest, KeepsEveryLineNumberedWithItsTint) {
    // The flag chooses what is stored: false keeps all levels, true keeps errors alone.
    DebugConsole::StartDebugConsole(false);
    DebugConsole* console = DebugConsole::Instance();
    engine::Log::info("one");
    engine::Log::warning("two");
    engine::Log::error("three", "BattleManager.onUpdate");
    ASSERT_EQ(console->logInfos.size(), 3u);
    EXPECT_EQ(console->logInfos[0].uid, 1u);
    EXPECT_EQ(console->logInfos[2].uid, 3u);
    EXPECT_EQ(console->logInfos[1].color.r, 0.8f);
    EXPECT_EQ(console->logInfos[2].color.g, 0);
    EXPECT_EQ(console->logInfos[2].stackTrace, "BattleManager.onUpdate");
    const std::string text = console->logInfos[0].conditionStr();
    // The clock time varies, so the length and the fixed characters are compared instead. The time
    // takes eight characters after the bracket, which puts the first colon at index 3 and the
    // closing bracket at index 9.
    ASSERT_EQ(text.size(), std::string("[12:34:56]  one").size());
    EXPECT_EQ(text.substr(0, 1), "[");
    EXPECT_EQ(text.substr(3, 1), ":");
    EXPECT_EQ(text.substr(9), "]  one");
}

TEST_F(DebugConsoleTest, OnlyErrorsDropOtherLinesWithoutUsingANumber) {
    DebugConsole::StartDebugConsole(true);
    DebugConsole* console = DebugConsole::Instance();
    engine::Log::error("first");
    engine::Log::warning("dropped");
    engine::Log::info("dropped too");
    engine::Log::error("second");
    ASSERT_EQ(console->logInfos.size(), 2u);
    // The two dropped lines lie between the errors, so a number taken before filtering would make
    // this 4 instead of 2.
    EXPECT_EQ(console->logInfos[1].uid, 2u);
}

TEST_F(DebugConsoleTest, OpensShowsTheSelectedLineAndCloses) {
    engine::Screen::setSize(720, 1280);
    DebugConsole::StartDebugConsole(false);
    engine::Log::info("hello");
    engine::Log::error("boom", "stack of boom");
    frame();
    const auto* show = gui().find("Show Console");
    ASSERT_NE(show, nullptr);
    // On a 720 by 1280 screen, 72 is a tenth of the width and 64 a twentieth of the height, which
    // keeps the button large enough to touch.
    EXPECT_GE(show->rect.width, 72);
    EXPECT_GE(show->rect.height, 64);
    EXPECT_EQ(gui().find("Console:"), nullptr);

    ASSERT_TRUE(gui().clickText("Show Console"));
    // Two frames follow each click, leaving one to take the click in and another to draw the
    // changed state.
    frame();
    frame();
    EXPECT_NE(gui().find("Console:"), nullptr);
    // The text is read back from the console because it contains the time of logging, which the
    // test cannot know beforehand.
    const std::string boom = DebugConsole::Instance()->logInfos[1].conditionStr();
    const auto* entry = gui().find(boom);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->tint.r, 1);  // an error is red
    EXPECT_EQ(entry->fontSize, 24);
    EXPECT_EQ(gui().find("stack of boom"), nullptr);

    ASSERT_TRUE(gui().clickText(boom));
    frame();
    frame();
    EXPECT_NE(gui().find("stack of boom"), nullptr);
    EXPECT_EQ(gui().find(boom)->tint.g, 0.9f);  // the selected line is blue

    ASSERT_TRUE(gui().clickText("Hide Console"));
    frame();
    frame();
    EXPECT_EQ(gui().find("Console:"), nullptr);
    EXPECT_NE(gui().find("Show Console"), nullptr);
}

TEST_F(DebugConsoleTest, LinesLoggedAfterTheWorldEndsAreIgnored) {
    {
        // The inner scope destroys this world, and the console with it, before the next line is
        // logged. The test passes if that log call returns without touching the dead object.
        engine::World other;
        DebugConsole::StartDebugConsole(false);
    }
    engine::Log::info("after");  // must not reach the destroyed console
    SUCCEED();
}

}  // namespace
