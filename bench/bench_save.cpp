// A save as the frame thread sees it, with the shipped configuration: both records serialised and
// handed to the save store's writer thread, which meets the disk on its own. The serialisation alone
// shows what of that is the text.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "bench/ReturningPlayer.h"
#include "core/GameManager.h"
#include "core/save/AdditionSaveData.h"
#include "core/save/PlayerSaveData.h"
#include "core/save/SaveDataMgr.h"
#include "core/save/SaveJsonWriter.h"
#include "engine/base/Log.h"
#include "engine/host/HeadlessHost.h"
#include "engine/platform/Files.h"
#include "engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;
using bench::optionsFor;

// The game booted until it holds its records, on a data folder of its own (a new player's).
class BootedGame {
public:
    BootedGame() : folder_(fs::temp_directory_path() / ("wuxia-bench-save-" + std::to_string(::getpid()))) {
        engine::Log::setEcho(false);
        fs::remove_all(folder_);
        app_ = std::make_unique<GameApp>(optionsFor(folder_));
        host_ = std::make_unique<engine::HeadlessHost>(app_->world());
        app_->start();
        booted_ = host_->runUntil(
            [] { return GameManager::HasInstance() && GameManager::Instance()->GetAdditionData(); }, 600);
    }
    ~BootedGame() {
        SaveDataMgr::Instance()->WaitForWrites();
        host_.reset();
        app_.reset();
        SaveDataMgr::DestroyInstance();
        fs::remove_all(folder_);
    }
    bool booted() const { return booted_; }

private:
    fs::path folder_;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<engine::HeadlessHost> host_;
    bool booted_ = false;
};

void BM_SaveOnTheFrameThread(benchmark::State& state) {
    BootedGame game;
    if (!game.booted()) state.SkipWithError("the game did not start");
    GameManager* manager = GameManager::Instance();
    for (auto _ : state) manager->Save();
}
BENCHMARK(BM_SaveOnTheFrameThread)->Unit(benchmark::kMicrosecond);

void BM_SerialiseBothRecords(benchmark::State& state) {
    BootedGame game;
    if (!game.booted()) state.SkipWithError("the game did not start");
    const GameManager* manager = GameManager::Instance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveJsonWriter::Write(*manager->GetPlayerData()));
        benchmark::DoNotOptimize(SaveJsonWriter::Write(*manager->GetAdditionData()));
    }
}
BENCHMARK(BM_SerialiseBothRecords)->Unit(benchmark::kMicrosecond);

// The start's read of a save with something else in its place: a file of 100 MB, a link to /dev/zero and
// a pipe are each refused after a look at what they are, nothing of them read (bounded well below a
// second, whatever their size).
void BM_RefuseWhatIsNoRecord(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / ("wuxia-bench-refuse-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "huge").close();
    fs::resize_file(folder / "huge", 100 * 1024 * 1024);
    fs::create_symlink("/dev/zero", folder / "zero");
    ::mkfifo((folder / "pipe").c_str(), 0600);
    for (auto _ : state)
        for (const char* name : {"huge", "zero", "pipe"})
            if (engine::Files::readUnlogged(folder / name).failure !=
                engine::Files::ReadResult::Failure::Refused)
                state.SkipWithError("not refused");
    fs::remove_all(folder);
}
BENCHMARK(BM_RefuseWhatIsNoRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
