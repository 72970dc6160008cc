// What the command line answers: the version, and for a wrong line the reason in the player's terms
// with status 2, before anything starts.
#include <gtest/gtest.h>

#include <string>

#include "app/AppOptions.h"
#include "app/GameProcess.h"
#include "engine/TestEnv.h"

// Each test passes one argument string and a fresh temporary folder to runGameHeadless, then
// judges the returned GameRun by its status and its output text. Accepted lines expect status 0,
// rejected ones 2. The tests share no state, so their order does not matter.
TEST(CommandLine, VersionNamesTheGameAndItsVersion) {
    enginetest::TempFolder temp;
    const GameRun run = runGameHeadless(temp.path(), "--version");
    EXPECT_EQ(run.status, 0);
    // Equality, not a search: one extra line of output, or a missing final newline, fails the
    // test.
    EXPECT_EQ(run.output, std::string(kGameDisplayName) + " " + kGameVersion + "\n");
}

// A leading dash is judged per option: -1 after --frames reaches the number check, while -x after
// --seed counts as an option and leaves the value missing.
TEST(CommandLine, AWrongLineSaysWhatIsWrongWithStatus2) {
    struct Case {
        const char* arguments;
        // Matched as a substring, so a row may give just the part that matters, as
        // --no-such-option does.
        const char* message;
    } cases[] = {
        {"--headless --seconds abc", "--seconds: 'abc' is not a number"},
        {"--headless --seconds 0", "--seconds: '0' is out of range (0.001 to 10000000)"},
        {"--headless --frames -1", "--frames: '-1' is not a whole number of 0 or more"},
        {"--headless --frames 2.5", "--frames: '2.5' is not a whole number of 0 or more"},
        {"--headless --seed 99999999999999999999", "--seed: '99999999999999999999' is too large"},
        {"--headless --data-dir", "--data-dir needs a value"},
        {"--data-dir --headless", "--data-dir needs a value ('--headless' is an option)"},
        {"--headless --seed -x", "--seed needs a value ('-x' is an option)"},
        {"--seconds 5", "--seconds applies only with --headless"},
        {"--headless --screenshot picture.png", "--screenshot needs the window (not --headless)"},
        {"--headless --frames 10 --seconds 5", "--seconds and --frames cannot be used together"},
        {"--headless --no-such-option", "--no-such-option"},
        {"--headless --seed 1 --seed 2", "--seed is given more than once"},
        {"--headless --data-dir=a --frames 3 --data-dir b", "--data-dir is given more than once"},
    };
    for (const Case& c : cases) {
        enginetest::TempFolder temp;
        const GameRun run = runGameHeadless(temp.path(), c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.output;
        // Searching backwards from position 0 can match only at the very start, so text printed
        // before the prefix fails.
        EXPECT_EQ(run.output.rfind("wuxia-merge: ", 0), 0u) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << "\n" << run.output;
        EXPECT_EQ(run.output.find("Running"), std::string::npos) << c.arguments << ": nothing started";
    }
}

TEST(CommandLine, AValueGivenWithAnEqualsSignMayLookLikeAnOption) {
    enginetest::TempFolder temp;
    const GameRun run =
        runGameHeadless(temp.path(), "--headless --frames 2 --data-dir=" + (temp / "-data").string());
    EXPECT_EQ(run.status, 0) << run.output;
    // Status 0 alone would not show which folder was used; the Save folder inside it does.
    EXPECT_TRUE(std::filesystem::is_directory(temp / "-data" / "Save"));
}

TEST(CommandLine, TheHelpListsThePlayersOptionsAndNotTheTestHooks) {
    enginetest::TempFolder temp;
    const GameRun run = runGameHeadless(temp.path(), "--help");
    EXPECT_EQ(run.status, 0) << run.output;
    for (const char* shown : {"--headless", "--seconds", "--resources", "--screenshot", "--trace"})
        EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    // The game still accepts --drag, which DesktopScreenshotTest relies on; only the help leaves
    // it out.
    for (const char* hidden : {"--drag", "--save-loop"})
        EXPECT_EQ(run.output.find(hidden), std::string::npos) << hidden << "\n" << run.output;
}
