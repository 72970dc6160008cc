// Runs the real game binary (or any command line) through the shell with its output captured, for
// tests of what the program does as a whole: exit statuses, messages, files left behind.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

struct GameRun {
    int status = -1;  // the exit status, -1 when the process did not exit by itself
    std::string output;
};

inline std::string readWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// `commandLine` runs with its standard output and error in `folder`/output.txt.
inline GameRun runCommand(const std::filesystem::path& folder, const std::string& commandLine) {
    const std::filesystem::path log = folder / "output.txt";
    const int result = std::system((commandLine + " >" + log.string() + " 2>&1").c_str());
    GameRun run;
    run.status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    run.output = readWholeFile(log);
    return run;
}

// The game without any display, so that it never opens a window.
inline GameRun runGameHeadless(const std::filesystem::path& folder, const std::string& arguments,
                               const std::string& binary = WUXIA_BINARY) {
    return runCommand(folder,
                      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + binary + " " + arguments);
}

// Every file under a folder with its contents, to show that nothing there changed.
inline std::map<std::string, std::string> folderContents(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file())
            files[std::filesystem::relative(it->path(), folder).string()] = readWholeFile(it->path());
    return files;
}
