// The battle as the game plays it headless, from a new game on the shipped content: an hour of game
// time with the fights running the whole time, reported as how many times faster than real time it
// runs (target: 1000, aim 2000), and one frame of a running fight (target: under 0.5% of a 60 fps
// frame, 83 us).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "bench/ReturningPlayer.h"
#include "combat/battle/BattleManager.h"
#include "combat/trace/CombatTrace.h"
#include "core/GameManager.h"
#include "core/save/PlayerSaveData.h"
#include "engine/base/Log.h"
#include "engine/host/HeadlessHost.h"
#include "engine/time/Time.h"

namespace {

using namespace bench;

// A fresh data folder: the game starts as a new game, with its opening pictures.
fs::path newGameFolder() {
    const fs::path folder = fs::temp_directory_path() / ("wuxia-bench-battle-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

struct NewGame {
    explicit NewGame(const fs::path& folder) : app(optionsFor(folder)), host(app.world()) {
        CombatTrace::Get().setMemoryLimit(0);  // nothing kept in memory: the trace costs no growth
        app.start();
    }
    GameApp app;
    engine::HeadlessHost host;
};

void BM_HourOfGameTime(benchmark::State& state) {
    engine::Log::setEcho(false);
    const fs::path folder = newGameFolder();
    double ratio = 0;
    int wins = 0, defeats = 0, level = 0;
    for (auto _ : state) {
        auto game = std::make_unique<NewGame>(folder);
        const auto begin = std::chrono::steady_clock::now();
        game->host.runSeconds(3600);
        const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        ratio = 3600 / real;
        wins = BattleManager::Instance()->wins();
        defeats = BattleManager::Instance()->defeats();
        level = GameManager::Instance()->GetPlayerData()->maxPassedSceneLevel;
        state.PauseTiming();
        game->app.quit();  // waits for the saves on their way
        game.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
        state.ResumeTiming();
    }
    state.counters["times_real_time"] = ratio;
    state.counters["levels_won"] = wins;
    state.counters["levels_lost"] = defeats;
    state.counters["highest_level"] = level;
}
BENCHMARK(BM_HourOfGameTime)->Unit(benchmark::kSecond)->Iterations(1);

void BM_FightFrame_Stage(benchmark::State& state) {
    engine::Log::setEcho(false);
    const fs::path folder = newGameFolder();
    NewGame game(folder);
    if (!game.host.runUntil(
            [] { return BattleManager::HasInstance() && BattleManager::Instance()->isUnderSingleBattle(); }, 60 * 60))
        state.SkipWithError("no duel began");
    for (auto _ : state) game.host.frame();
    game.app.quit();
    // Seconds per frame over a 60 fps frame, in percent.
    state.counters["percent_of_60fps_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * (1.0 / 60) / 100,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
BENCHMARK(BM_FightFrame_Stage)->Unit(benchmark::kMicrosecond);

}  // namespace
