// The game playing by itself headless from a record past the tutorials (a new game waits at its first
// tutorial for a finger): one seed gives one fight, byte for byte, in the trace file, and the log tells
// the player's story in words.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>

#include "app/GameProcess.h"
#include "engine/TestEnv.h"
#include "support/PastTutorials.h"

TEST(HeadlessPlay, OneSeedGivesTheSameTraceTwiceAndTheLogTellsTheLevelsWon) {
    enginetest::TempFolder folder;
    std::string traces[2];
    for (int run = 0; run < 2; ++run) {
        const std::filesystem::path data = folder / ("run" + std::to_string(run));
        std::filesystem::create_directories(data);
        ASSERT_TRUE(writeRecordPastTutorials(data));
        const std::filesystem::path trace = folder / ("trace" + std::to_string(run) + ".txt");
        const GameRun game = runGameHeadless(
            folder.path(), "--headless --seconds 200 --seed 1 --data-dir " + data.string() + " --trace " + trace.string());
        ASSERT_EQ(game.status, 0) << game.output;
        EXPECT_NE(game.output.find("Level 1 won"), std::string::npos) << game.output;
        EXPECT_NE(game.output.find("Level 2 won"), std::string::npos);
        // The closing line as the game shows time and money; the levels passed are those won.
        EXPECT_TRUE(std::regex_search(game.output, std::regex(R"(After 03:20 of game time: level \d+, highest level )"
                                                                 R"(passed \d+, \d+ won, \d+ lost, money \d+(\.\d\d)?\n)")))
            << game.output;
        std::smatch levels;
        ASSERT_TRUE(std::regex_search(game.output, levels, std::regex(R"(highest level passed (\d+))")));
        int highestWon = 0;
        const std::regex won(R"(Level (\d+) won)");
        for (auto it = std::sregex_iterator(game.output.begin(), game.output.end(), won); it != std::sregex_iterator();
             ++it)
            highestWon = std::max(highestWon, std::stoi((*it)[1]));
        EXPECT_EQ(std::stoi(levels[1]), highestWon);
        traces[run] = readWholeFile(trace);
    }
    EXPECT_GT(traces[0].size(), 10000u);
    EXPECT_TRUE(traces[0] == traces[1]) << "two runs with one seed differ";
}
