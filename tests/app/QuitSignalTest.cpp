// SIGTERM ends a running game the way quitting on a phone does: the host notices it at the next frame,
// tells the game it is quitting and exits normally (status 0), with and without a window.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/TestEnv.h"

namespace {

std::string readAll(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A shell script that starts the game in the background, waits until its host says it runs (the
// handlers are in place by then), sends SIGTERM and exits with the game's exit status. A game that does not
// end within a minute is stopped, so that a failing test leaves nothing running.
std::string writeTerminateScript(const enginetest::TempFolder& temp, const std::string& gameArguments,
                                 const std::string& runningLine) {
    const std::string log = (temp / "log.txt").string();
    const std::string script = (temp / "terminate.sh").string();
    // timeout passes the SIGTERM on to the game, twice (to the game and to its process group, as process
    // managers do), and ends a game that does not stop by itself.
    std::ofstream(script) << "timeout -k 5 60 " << WUXIA_BINARY << " " << gameArguments << " >" << log
                          << " 2>&1 &\n"
                          << "pid=$!\n"
                          << "i=0\n"
                          << "while ! grep -q '" << runningLine << "' " << log << " && [ $i -lt 600 ]; do\n"
                          << "  sleep 0.05; i=$((i+1))\n"
                          << "done\n"
                          << "kill -TERM $pid\n"
                          << "wait $pid\n";
    return script;
}

int exitStatus(int systemResult) {
    return WIFEXITED(systemResult) ? WEXITSTATUS(systemResult) : -1;
}

}  // namespace

TEST(QuitSignal, TerminateEndsAHeadlessRunCleanly) {
    enginetest::TempFolder temp;
    const std::string script = writeTerminateScript(
        temp, "--headless --seconds 100000 --data-dir " + (temp / "data").string(), "Running headless");
    const int status = std::system(("sh " + script).c_str());
    const std::string output = readAll((temp / "log.txt").string());
    EXPECT_EQ(exitStatus(status), 0) << output;
    EXPECT_NE(output.find("Quit signal received"), std::string::npos) << output;
}

TEST(QuitSignal, TerminateClosesTheWindowCleanly) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    enginetest::TempFolder temp;
    const std::string script =
        writeTerminateScript(temp, "--data-dir " + (temp / "data").string(), "Window running");
    const int status = std::system(
        ("ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 SDL_AUDIODRIVER=dummy xvfb-run -a sh " + script)
            .c_str());
    const std::string output = readAll((temp / "log.txt").string());
    if (output.find("running headless") != std::string::npos)
        GTEST_SKIP() << "built without the desktop host";
    EXPECT_EQ(exitStatus(status), 0) << output;
    EXPECT_NE(output.find("Quit signal received"), std::string::npos) << output;
    EXPECT_NE(output.find("Drawing: "), std::string::npos) << "the window's loop ended normally\n" << output;
}
