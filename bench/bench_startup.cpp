// Start-up with the shipped configuration, headless: from nothing to the main screen shown (in this
// process, and as a whole process of the built game), and one save of both files.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "bench/ReturningPlayer.h"
#include "core/GameManager.h"
#include "core/save/SaveDataMgr.h"
#include "engine/base/Log.h"
#include "engine/host/HeadlessHost.h"
#include "engine/resources/Resources.h"

namespace {

using namespace bench;

void BM_StartupToMainScreen(benchmark::State& state) {
    engine::Log::setEcho(false);
    const fs::path folder = returningPlayerFolder();
    for (auto _ : state) {
        // A new app is a new world: nothing cached, no save store yet, as in a fresh process.
        auto app = std::make_unique<GameApp>(optionsFor(folder));
        engine::HeadlessHost host(app->world());
        app->start();
        if (!host.runUntil(mainScreenShown, 600)) state.SkipWithError("the main screen did not open");
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_StartupToMainScreen)->Unit(benchmark::kMillisecond)->Iterations(10);

// The built game as a process: start, the splash (one second of simulated time), the main screen for a
// few frames, quit (which saves). Measured from fork to exit.
void BM_ProcessStartToMainScreen(benchmark::State& state) {
    const fs::path folder = returningPlayerFolder();
    const std::string data = folder.string();
    // The game is built beside this benchmark.
    const std::string binary = (fs::read_symlink("/proc/self/exe").parent_path() / "wuxia-merge").string();
    for (auto _ : state) {
        const pid_t pid = fork();
        if (pid == 0) {
            ::execl(binary.c_str(), binary.c_str(), "--headless", "--frames", "65", "--data-dir",
                    data.c_str(), "--resources", kResources.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the game failed");
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_ProcessStartToMainScreen)->Unit(benchmark::kMillisecond)->Iterations(10);

// A save until both files are on the disk, as a quit waits for it (the frame itself only hands the text
// to the writer thread: bench_save). Every write is flushed to the disk before its rename (file and
// folder), so the time on a disk is mostly the disk's; the second run keeps the folder in memory
// (/dev/shm), where flushing costs nothing.
void BM_SaveBothFiles(benchmark::State& state) {
    engine::Log::setEcho(false);
    const bool inMemory = state.range(0) == 1 && fs::is_directory("/dev/shm");
    state.SetLabel(inMemory ? "data folder in memory" : "data folder on disk");
    const fs::path folder = inMemory ? returningPlayerFolder("/dev/shm") : returningPlayerFolder();
    GameApp app(optionsFor(folder));
    engine::HeadlessHost host(app.world());
    app.start();
    if (!host.runUntil(mainScreenShown, 600)) state.SkipWithError("the main screen did not open");
    GameManager* game = GameManager::Instance();
    for (auto _ : state) {
        game->Save();
        SaveDataMgr::Instance()->WaitForWrites();
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_SaveBothFiles)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
