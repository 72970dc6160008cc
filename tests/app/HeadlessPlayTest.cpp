// The game playing by itself headless from a new game: one seed gives one fight, byte for byte, in the
// trace file, and the log tells the player's story in words.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameProcess.h"
#include "engine/TestEnv.h"

TEST(HeadlessPlay, OneSeedGivesTheSameTraceTwiceAndTheLogTellsTheLevelsWon) {
    enginetest::TempFolder folder;
    std::string traces[2];
    for (int run = 0; run < 2; ++run) {
        const std::filesystem::path data = folder / ("run" + std::to_string(run));
        std::filesystem::create_directories(data);
        const std::filesystem::path trace = folder / ("trace" + std::to_string(run) + ".txt");
        const GameRun game = runGameHeadless(
            folder.path(), "--headless --seconds 200 --seed 1 --data-dir " + data.string() + " --trace " + trace.string());
        ASSERT_EQ(game.status, 0) << game.output;
        EXPECT_NE(game.output.find("Level 1 won"), std::string::npos) << game.output;
        EXPECT_NE(game.output.find("Level 2 won"), std::string::npos);
        EXPECT_NE(game.output.find("highest level passed"), std::string::npos);
        traces[run] = readWholeFile(trace);
    }
    EXPECT_GT(traces[0].size(), 10000u);
    EXPECT_TRUE(traces[0] == traces[1]) << "two runs with one seed differ";
}
