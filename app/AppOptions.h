// The command line of wuxia-merge.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The name players see (window title, desktop menu) and the project's version (set by the build).
inline constexpr const char* kGameDisplayName = "Wuxia Merge";
#ifndef WUXIA_VERSION
#define WUXIA_VERSION "0.0.0"
#endif
inline constexpr const char* kGameVersion = WUXIA_VERSION;

struct AppOptions {
    bool headless = false;
    double seconds = 60;                // headless: game seconds to run before quitting
    std::optional<std::uint64_t> seed;  // seed of the random source
    std::string dataDir;                // application data folder (saves, preferences)
    std::string resources;              // resource folder (default: the installed or built-in data/)
    std::string screenshot;             // desktop: write a PNG of the window after `frames` frames
    int frames = 0;                     // run this many frames, then quit (0: no limit)
    // desktop, scripted runs: a mouse drag from (x1, y1) to (x2, y2) in window pixels, from frame 70 on
    std::vector<float> drag;
    bool saveLoop = false;  // tests: start, then save again and again until killed
    std::string trace;      // headless: write the fight's trace here, one line per event
};

// Exit statuses of the program besides 0.
inline constexpr int kExitStartRefused = 1;  // the data folder or the configuration cannot be used
inline constexpr int kExitUsage = 2;         // the command line is wrong

// Parses the command line; on --help, --version or a usage error, prints and returns nothing with the
// exit code set (0, or kExitUsage with the reason on stderr).
std::optional<AppOptions> parseCommandLine(int argc, char** argv, int& exitCode);
