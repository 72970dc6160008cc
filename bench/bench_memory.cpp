// Peak memory of the game as a process, each figure printed with its goal beside it:
// - BM_HeadlessDay_Memory: the game binary run headless for an hour and for a day of game time from the
//   record BM_FightFrame_Stage starts from (a player just past the first tutorials); the day's peak
//   beside the hour's, goal: the same within 2 MB (nothing grows with play time) and under 40 MB.
// - BM_ScriptedPlayer300_Memory: the scripted player's climb to stage level 300 from a new game
//   (`scripted_player --levels 300 --seed 1`); goal under 40 MB.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/GameProcess.h"

namespace {

namespace fs = std::filesystem;

fs::path scratchFolder() {
    const fs::path folder = fs::temp_directory_path() / ("wuxia-bench-memory-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void BM_HeadlessDay_Memory(benchmark::State& state) {
    const fs::path folder = scratchFolder();
    bench::HeadlessRun hour, day;
    for (auto _ : state) {
        hour = bench::runHeadlessGame(folder, 3600);
        day = bench::runHeadlessGame(folder, 24 * 3600);
        if (!hour.process.ended || !day.process.ended)
            state.SkipWithError("the game did not end normally");
        else if (!hour.closed || !day.closed)
            state.SkipWithError("the game wrote no closing line");
    }
    state.counters["hour_peak_MB"] = hour.process.peakMB;
    state.counters["day_peak_MB"] = day.process.peakMB;
    state.counters["growth_MB"] = day.process.peakMB - hour.process.peakMB;
    state.counters["goal_growth_MB"] = 2;
    state.counters["goal_MB"] = 40;
    state.counters["day_seconds"] = day.process.seconds;
    state.counters["day_levels_won"] = day.won;
    state.counters["day_levels_lost"] = day.lost;
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
BENCHMARK(BM_HeadlessDay_Memory)->Unit(benchmark::kSecond)->Iterations(1);

void BM_ScriptedPlayer300_Memory(benchmark::State& state) {
    const fs::path folder = scratchFolder();
    bench::ProcessRun run;
    for (auto _ : state) {
        run =
            bench::runProcess({WUXIA_SCRIPTED_PLAYER, "--levels", "300", "--seed", "1"}, folder / "log.txt");
        if (!run.ended) state.SkipWithError("the scripted player did not end normally");
        // Its table has a row for each tenth level reached; the last one names level 300.
        else if (run.output.find("\n300\t") == std::string::npos)
            state.SkipWithError("the scripted player did not reach level 300");
    }
    state.counters["peak_MB"] = run.peakMB;
    state.counters["goal_MB"] = 40;
    state.counters["seconds"] = run.seconds;
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
BENCHMARK(BM_ScriptedPlayer300_Memory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
