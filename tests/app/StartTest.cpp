#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/Harness.h"

TEST(Start, HarnessBootsTheFirstScene) {
    GameHarness game;
    game.boot([] { return true; }, 1);
    EXPECT_EQ(game.world().activeScene(), 0);
}

TEST(Start, CommandLineRejectsBadValues) {
    for (const char* args : {"--seconds -1", "--frames x", "--unknown"}) {
        const std::string cmd = std::string(WUXIA_BINARY) + " --headless " + args + " >/dev/null 2>&1";
        EXPECT_NE(std::system(cmd.c_str()), 0) << args;
    }
    const std::string ok = std::string(WUXIA_BINARY) + " --headless --frames 3 --seed 7 --data-dir " +
                           ::testing::TempDir() + "/wuxia-start >/dev/null 2>&1";
    EXPECT_EQ(std::system(ok.c_str()), 0);
}
