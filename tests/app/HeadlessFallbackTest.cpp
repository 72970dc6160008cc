// Without a display the game runs headless for its frames and quits; a picture asked for then
// cannot be made, which the exit status says.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/TestEnv.h"

namespace {

struct GameRun {
    int status = -1;
    std::string output;
};

// No display at all, or one that cannot be reached (no X server has that number).
constexpr const char* kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ";
constexpr const char* kUnreachableDisplay = "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:31999 ";

GameRun runWithoutDisplay(const enginetest::TempFolder& temp, const std::string& arguments,
                          const char* environment = kNoDisplay) {
    const std::string log = (temp / "log.txt").string();
    // SDL's look for a display leaves the desktop bus library's buffers behind; nothing of the game's.
    const std::string suppressions = (temp / "lsan.supp").string();
    std::ofstream(suppressions) << "leak:libdbus-1.so\n";
    const std::string command = "LSAN_OPTIONS=suppressions=" + suppressions + " " + environment +
                                std::string(WUXIA_BINARY) + " --data-dir " + (temp / "data").string() + " " +
                                arguments + " >" + log + " 2>&1";
    GameRun run;
    const int result = std::system(command.c_str());
    run.status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    std::ifstream in(log);
    std::stringstream s;
    s << in.rdbuf();
    run.output = s.str();
    return run;
}

}  // namespace

TEST(HeadlessFallback, WithoutADisplayTheGameRunsHeadlessAndQuits) {
    for (const char* environment : {kNoDisplay, kUnreachableDisplay}) {
        enginetest::TempFolder temp;
        const GameRun run = runWithoutDisplay(temp, "--frames 120", environment);
        EXPECT_EQ(run.status, 0) << environment << run.output;
        EXPECT_NE(run.output.find("running headless"), std::string::npos) << environment << run.output;
        EXPECT_NE(run.output.find("Running headless"), std::string::npos) << environment << run.output;
    }
}

TEST(HeadlessFallback, AScreenshotWithoutADisplayFails) {
    enginetest::TempFolder temp;
    const std::string picture = (temp / "screen.png").string();
    const GameRun run = runWithoutDisplay(temp, "--frames 5 --screenshot " + picture);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("No window, so no screenshot"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(picture));
}
