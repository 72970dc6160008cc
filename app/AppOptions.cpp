#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/base/Number.h"

namespace {

enum class Mode { Window, Headless };

// Options that mean something in one mode only; elsewhere they are refused rather than ignored.
struct ModeOnly {
    const char* option;
    Mode mode;
};
constexpr ModeOnly kModeOnly[] = {
    {"--seconds", Mode::Headless},
    {"--screenshot", Mode::Window},
    {"--trace", Mode::Headless},
    {"--drag", Mode::Window},
};

std::string inQuotes(std::string_view text) {
    return "'" + std::string(text) + "'";
}

std::string plainNumber(double value) {
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    return engine::formatDoubleShortest(value);
}

CLI::Validator numberFrom(double min, double max) {
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            const auto value = engine::parseDouble(text);
            if (!value || !std::isfinite(*value)) return inQuotes(text) + " is not a number";
            if (*value < min || *value > max)
                return inQuotes(text) + " is out of range (" + plainNumber(min) + " to " + plainNumber(max) +
                       ")";
            return {};
        },
        "NUMBER");
}

CLI::Validator wholeNumberUpTo(std::uint64_t max) {
    return CLI::Validator(
        [max](std::string& text) -> std::string {
            std::uint64_t value = 0;
            const char* end = text.data() + text.size();
            const auto [at, error] = std::from_chars(text.data(), end, value);
            if (error == std::errc::result_out_of_range || (error == std::errc() && at == end && value > max))
                return inQuotes(text) + " is too large (at most " + std::to_string(max) + ")";
            if (error != std::errc() || at != end || text.empty())
                return inQuotes(text) + " is not a whole number of 0 or more";
            return {};
        },
        "N");
}

// A word that reads as an option rather than as a value ("--headless", "-h"; "-1" is a number).
bool looksLikeOption(std::string_view word) {
    if (word.size() < 2 || word[0] != '-') return false;
    return word[1] == '-' || !(std::isdigit(static_cast<unsigned char>(word[1])) || word[1] == '.');
}

// CLI11 takes whatever follows an option as its value, so a forgotten value would swallow the next
// option (`--data-dir --headless`); such a line is refused before parsing.
std::string missingValue(const CLI::App& cli, int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--") break;
        const CLI::Option* option = cli.get_option_no_throw(std::string(word));
        if (!option || option->get_items_expected_min() == 0) continue;
        if (i + 1 >= argc) return std::string(word) + " needs a value";
        if (looksLikeOption(argv[i + 1]))
            return std::string(word) + " needs a value (" + inQuotes(argv[i + 1]) + " is an option)";
        ++i;
    }
    return {};
}

// An option with a value given twice would leave one of the two unused; CLI11's own words for it
// ("At Most 1 required but received 2") do not say which option, so the line is refused here.
std::string repeatedOption(const CLI::App& cli, int argc, char** argv) {
    std::vector<const CLI::Option*> seen;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--") break;
        const std::string name(word.substr(0, word.find('=')));
        const CLI::Option* option = cli.get_option_no_throw(name);
        if (!option || option->get_items_expected_min() == 0) continue;
        if (std::find(seen.begin(), seen.end(), option) != seen.end())
            return name + " is given more than once";
        seen.push_back(option);
        if (name.size() == word.size()) i += option->get_items_expected_min();
    }
    return {};
}

// Options that are accepted by themselves but would do nothing in the line given.
std::string wrongMode(const CLI::App& cli, const AppOptions& options) {
    if (cli.count("--seconds") && cli.count("--frames"))
        return "--seconds and --frames cannot be used together (the run ends after the frames)";
    const Mode mode = options.headless ? Mode::Headless : Mode::Window;
    for (const ModeOnly& rule : kModeOnly) {
        if (rule.mode == mode || cli.count(rule.option) == 0) continue;
        return std::string(rule.option) + (rule.mode == Mode::Headless
                                               ? " applies only with --headless"
                                               : " needs the window (not --headless)");
    }
    return {};
}

int usageError(const std::string& reason) {
    std::fprintf(stderr, "wuxia-merge: %s\nRun with --help for the options.\n", reason.c_str());
    return kExitUsage;
}

}  // namespace

std::optional<AppOptions> parseCommandLine(int argc, char** argv, int& exitCode) {
    AppOptions options;
    CLI::App cli{"wuxia-merge: a martial-arts merge game with an automatic fight", "wuxia-merge"};
    cli.set_version_flag("--version", std::string(kGameDisplayName) + " " + kGameVersion);
    cli.add_flag("--headless", options.headless, "Run without a window, printing the log");
    cli.add_option("--seconds", options.seconds,
                   "Headless: game seconds to run (as fast as possible), then quit")
        ->check(numberFrom(0.001, 1.0e7));
    cli.add_option("--seed", options.seed, "Seed of the random source")
        ->check(wholeNumberUpTo(std::numeric_limits<std::uint64_t>::max()));
    cli.add_option("--data-dir", options.dataDir, "Application data folder (saves and preferences)");
    cli.add_option("--resources", options.resources, "Resource folder (default: the game's own data)");
    cli.add_option("--screenshot", options.screenshot, "Write a PNG of the window after the last frame");
    cli.add_option("--frames", options.frames, "Run this many frames, then quit")
        ->check(wholeNumberUpTo(std::numeric_limits<int>::max()));
    cli.add_option("--trace", options.trace,
                   "Headless: write the fight's trace to this file, one line per event");
    // Not in the help either: a test's mouse drag X1 Y1 X2 Y2 from frame 70, in the window with --frames.
    cli.add_option("--drag", options.drag, "Desktop with --frames: a mouse drag X1 Y1 X2 Y2 from frame 70")
        ->expected(4)
        ->group("");
    // Not in the help: a test kills the process at random moments of this loop.
    cli.add_flag("--save-loop", options.saveLoop)->group("");

    for (const auto check : {missingValue, repeatedOption})
        if (const std::string reason = check(cli, argc, argv); !reason.empty()) {
            exitCode = usageError(reason);
            return std::nullopt;
        }
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        exitCode = cli.exit(e);
        return std::nullopt;
    } catch (const CLI::CallForVersion& e) {
        exitCode = cli.exit(e);
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        exitCode = usageError(e.what());
        return std::nullopt;
    }
    if (const std::string reason = wrongMode(cli, options); !reason.empty()) {
        exitCode = usageError(reason);
        return std::nullopt;
    }
    exitCode = 0;
    return options;
}
