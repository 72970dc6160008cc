// The game binary (or the scripted player) run as a process of its own, as a player runs it: its time,
// its peak memory as the system counts it, and the closing line of a headless run. Shared by the
// process benchmarks.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "tests/support/PastTutorials.h"

extern char** environ;

namespace bench {

struct ProcessRun {
    bool ended = false;     // it ran and exited with status 0
    double seconds = 0;     // wall clock
    double cpuSeconds = 0;  // user and system time
    double peakMB = 0;      // its highest resident memory
    std::string output;     // what it wrote: its standard output, then its standard error
};

// Runs `args` (the program first) with its standard output going to `logFile` and its standard error
// beside it (".err"), each whole, and waits for it.
inline ProcessRun runProcess(const std::vector<std::string>& args, const std::filesystem::path& logFile) {
    ProcessRun run;
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    const std::filesystem::path errorFile = logFile.string() + ".err";
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    const auto begin = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!spawned) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    run.ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.peakMB = static_cast<double>(usage.ru_maxrss) / 1024;  // kilobytes on Linux
    run.output =
        engine::Files::readText(logFile).value_or("") + engine::Files::readText(errorFile).value_or("");
    return run;
}

// A headless run of the game binary: `wuxia-merge --headless --seconds N --seed 1` on a data folder of
// its own holding a player just past the first tutorials, and the fights its closing line counts.
struct HeadlessRun {
    ProcessRun process;
    bool closed = false;  // the closing line was written
    int won = 0;
    int lost = 0;
};

inline HeadlessRun runHeadlessGame(const std::filesystem::path& folder, int gameSeconds) {
    HeadlessRun run;
    const std::filesystem::path data = folder / "data";
    std::filesystem::remove_all(data);
    if (!writeRecordPastTutorials(data)) return run;
    run.process = runProcess({WUXIA_BINARY, "--headless", "--seconds", std::to_string(gameSeconds), "--seed",
                              "1", "--data-dir", data.string()},
                             folder / "log.txt");
    // The closing line is the last of its kind; a long log is not searched by a pattern as a whole.
    const std::string& out = run.process.output;
    const std::size_t at = out.rfind(" of game time: ");
    if (at == std::string::npos) return run;
    const std::size_t newline = out.rfind('\n', at);
    const std::size_t begin = newline == std::string::npos ? 0 : newline + 1;
    const std::string line = out.substr(begin, out.find('\n', at) - begin);
    std::smatch m;
    const std::regex closing(R"(After [0-9:]+ of game time: .*, ([0-9]+) won, ([0-9]+) lost)");
    if (std::regex_search(line, m, closing)) {
        run.closed = true;
        run.won = std::stoi(m[1]);
        run.lost = std::stoi(m[2]);
    }
    return run;
}

}  // namespace bench
