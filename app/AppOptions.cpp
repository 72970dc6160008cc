#include "app/AppOptions.h"

#include <CLI/CLI.hpp>

std::optional<AppOptions> parseCommandLine(int argc, char** argv, int& exitCode) {
    AppOptions options;
    CLI::App cli{"wuxia-merge: a martial-arts merge game with an automatic fight"};
    cli.add_flag("--headless", options.headless, "Run without a window, printing the log");
    cli.add_option("--seconds", options.seconds, "Headless: seconds of game time to run, then quit")
        ->check(CLI::Range(0.001, 1.0e7));
    cli.add_option("--seed", options.seed, "Seed of the random source");
    cli.add_option("--data-dir", options.dataDir, "Application data folder (saves and preferences)");
    cli.add_option("--resources", options.resources,
                   "Resource folder (default: data/ beside the executable)");
    cli.add_option("--screenshot", options.screenshot, "Write a PNG of the window after --frames frames");
    cli.add_option("--frames", options.frames, "Run this many frames, then quit")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--drag", options.drag, "Desktop with --frames: a mouse drag X1 Y1 X2 Y2 from frame 60")
        ->expected(4);
    // Not in the help: a test kills the process at random moments of this loop.
    cli.add_flag("--save-loop", options.saveLoop)->group("");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        exitCode = cli.exit(e);
        return std::nullopt;
    }
    exitCode = 0;
    return options;
}
