/*
 * Checks that the game starts, both in the test process through the harness and as the built
 * binary run headless through the shell. The binary's runs are judged by exit status, with their
 * output discarded, and by the trace file left on disk.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
    // The same binary must succeed with valid values, which tells a rejected argument from a
    // binary that cannot run.
    const std::string ok = std::string(WUXIA_BINARY) + " --headless --frames 3 --seed 7 --data-dir " +
                           ::testing::TempDir() + "/wuxia-start >/dev/null 2>&1";
    EXPECT_EQ(std::system(ok.c_str()), 0);
}

TEST(Start, TheHeadlessRunWritesTheFightTraceWhereAsked) {
    const std::string dir = ::testing::TempDir() + "/wuxia-trace";
    std::filesystem::create_directories(dir);
    const std::string base = std::string(WUXIA_BINARY) + " --headless --frames 3 --seed 7 --data-dir " + dir;
    // A trace left by an earlier run would satisfy the existence check below.
    std::filesystem::remove(dir + "/trace.txt");
    EXPECT_EQ(std::system((base + " --trace " + dir + "/trace.txt >/dev/null 2>&1").c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(dir + "/trace.txt"));
    // A trace that cannot be written is a failed run, not a silent one.
    EXPECT_NE(std::system((base + " --trace " + dir + "/missing/folder/trace.txt >/dev/null 2>&1").c_str()),
              0);
}
