// The game playing by itself headless from a record past the tutorials (a new game waits at its first
// tutorial for a finger): one seed gives one fight, byte for byte, in the trace file, and the log tells
// the player's story in words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/GameProcess.h"
#include "engine/TestEnv.h"
#include "support/PastTutorials.h"

namespace {

// The readers below walk `text` from `at` and move `at` past what they read; false when it is not there.
bool literal(const std::string& text, std::size_t& at, std::string_view expected) {
    if (text.compare(at, expected.size(), expected) != 0) return false;
    at += expected.size();
    return true;
}

// One or more digits, and their value.
bool number(const std::string& text, std::size_t& at, int* value = nullptr) {
    const std::size_t start = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    if (at == start) return false;
    if (value) *value = std::stoi(text.substr(start, at - start));
    return true;
}

// The closing line: "After 03:20 of game time: level N, highest level passed N, N won, N lost, money N"
// with an optional two-digit fraction, ending the line.
bool hasClosingLine(const std::string& out) {
    constexpr std::string_view head = "After 03:20 of game time: level ";
    for (std::size_t start = out.find(head); start != std::string::npos; start = out.find(head, start + 1)) {
        std::size_t at = start + head.size();
        if (!(number(out, at) && literal(out, at, ", highest level passed ") && number(out, at) &&
              literal(out, at, ", ") && number(out, at) && literal(out, at, " won, ") && number(out, at) &&
              literal(out, at, " lost, money ") && number(out, at)))
            continue;
        std::size_t fraction = at;
        if (literal(out, fraction, ".") && fraction + 2 <= out.size() &&
            std::isdigit(static_cast<unsigned char>(out[fraction])) &&
            std::isdigit(static_cast<unsigned char>(out[fraction + 1])))
            at = fraction + 2;
        if (literal(out, at, "\n")) return true;
    }
    return false;
}

}  // namespace

TEST(HeadlessPlay, OneSeedGivesTheSameTraceTwiceAndTheLogTellsTheLevelsWon) {
    enginetest::TempFolder folder;
    std::string traces[2];
    for (int run = 0; run < 2; ++run) {
        const std::filesystem::path data = folder / ("run" + std::to_string(run));
        std::filesystem::create_directories(data);
        ASSERT_TRUE(writeRecordPastTutorials(data));
        const std::filesystem::path trace = folder / ("trace" + std::to_string(run) + ".txt");
        const GameRun game = runGameHeadless(folder.path(), "--headless --seconds 200 --seed 1 --data-dir " +
                                                                data.string() + " --trace " + trace.string());
        ASSERT_EQ(game.status, 0) << game.output;
        EXPECT_NE(game.output.find("Level 1 won"), std::string::npos) << game.output;
        EXPECT_NE(game.output.find("Level 2 won"), std::string::npos);
        // The closing line as the game shows time and money; the levels passed are those won.
        EXPECT_TRUE(hasClosingLine(game.output)) << game.output;
        std::size_t at = game.output.find("highest level passed ");
        ASSERT_NE(at, std::string::npos);
        at += std::string_view("highest level passed ").size();
        int highestPassed = 0;
        ASSERT_TRUE(number(game.output, at, &highestPassed));
        int highestWon = 0;
        for (std::size_t level = game.output.find("Level "); level != std::string::npos;
             level = game.output.find("Level ", level + 1)) {
            std::size_t after = level + std::string_view("Level ").size();
            int won = 0;
            if (number(game.output, after, &won) && literal(game.output, after, " won"))
                highestWon = std::max(highestWon, won);
        }
        EXPECT_EQ(highestPassed, highestWon);
        traces[run] = readWholeFile(trace);
    }
    EXPECT_GT(traces[0].size(), 10000u);
    EXPECT_TRUE(traces[0] == traces[1]) << "two runs with one seed differ";
}
