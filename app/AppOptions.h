// The command line of wuxia-merge.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    double seconds = 60;                // headless: game seconds to run before quitting
    std::optional<std::uint64_t> seed;  // seed of the random source
    std::string dataDir;                // application data folder (saves, preferences)
    std::string resources;              // resource folder (default: data/ beside the executable)
    std::string screenshot;             // desktop: write a PNG of the window after `frames` frames
    int frames = 0;                     // run this many frames, then quit (0: no limit)
    // desktop, scripted runs: a mouse drag from (x1, y1) to (x2, y2) in window pixels, from frame 60 on
    std::vector<float> drag;
    bool saveLoop = false;              // tests: start, then save again and again until killed
};

// Parses the command line; on --help or an error, prints and returns nothing with the exit code set.
std::optional<AppOptions> parseCommandLine(int argc, char** argv, int& exitCode);
