// One frame of the idle main screen: the shipped game started headless for a returning player, left
// alone until its opening animations are over, then timed frame by frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/ReturningPlayer.h"
#include "engine/base/Log.h"

namespace {

using namespace bench;

void BM_MainScreenIdleFrame(benchmark::State& state) {
    engine::Log::setEcho(false);
    const fs::path folder = returningPlayerFolder();
    {
        StartedGame game(folder);
        if (!game.shown) state.SkipWithError("the main screen did not open");
        game.host.runSeconds(10);
        for (auto _ : state) game.host.frame();
        state.counters["components"] = static_cast<double>(game.app.world().componentCount());
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_MainScreenIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
