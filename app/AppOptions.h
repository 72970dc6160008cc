// The command line of wuxia-merge.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct AppOptions {
    bool headless = false;
    double seconds = 60;                // headless: game seconds to run before quitting
    std::optional<std::uint64_t> seed;  // seed of the random source
    std::string dataDir;                // application data folder (saves, preferences)
    std::string resources;              // resource folder (default: data/ beside the executable)
    std::string screenshot;             // desktop: write a PNG of the window after `frames` frames
    int frames = 0;                     // run this many frames, then quit (0: no limit)
    bool saveLoop = false;              // tests: start, then save again and again until killed
    std::string trace;                  // headless: write the fight's trace here, one line per event
};

// Parses the command line; on --help or an error, prints and returns nothing with the exit code set.
std::optional<AppOptions> parseCommandLine(int argc, char** argv, int& exitCode);
