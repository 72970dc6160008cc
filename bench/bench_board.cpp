// The merge board of the main screen with a full storage grid and equip row: one pointer step of a
// drag through the event system, one whole drag that merges two tiles (press, moves, drop, the merge
// and its save), and one save of the board.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "bench/ReturningPlayer.h"
#include "core/GameManager.h"
#include "core/save/SaveDataMgr.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/host/HeadlessHost.h"
#include "engine/platform/Files.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputInjector.h"
#include "screens/board/UI_Skill.h"
#include "screens/main/UI_Main.h"

namespace {

namespace fs = std::filesystem;
using bench::optionsFor;

// Ten tiles in the grid (slots 0 and 1 equal), five in the row.
constexpr const char* kFullBoard =
    R"(0{"opLoaded":1,"currentSceneLevel":30,"maxPassedSceneLevel":30,"curGuideState":11,"shortageLevel":5,)"
    R"("playerSkills":["A,3","A,3","B,2","C,1","A,1","B,1","C,2","A,2","B,3","C,3"],)"
    R"("equipSkills":["A,4","B,4","C,4","A,5","B,5"]})";

class Board {
public:
    Board() {
        engine::Log::setEcho(false);
        folder_ = fs::temp_directory_path() / ("wuxia-bench-board-" + std::to_string(::getpid()));
        reset();
    }
    ~Board() {
        app_.reset();
        fs::remove_all(folder_);
    }
    // A fresh game on the full board.
    bool reset() {
        host_.reset();
        app_.reset();
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "Save");
        engine::Files::writeText(folder_ / "Save" / "playerData.json", kFullBoard);
        app_ = std::make_unique<GameApp>(optionsFor(folder_));
        host_ = std::make_unique<engine::HeadlessHost>(app_->world());
        app_->start();
        return host_->runUntil(
            [] { return main() && main()->ui_Shortage && main()->ui_Shortage->SkillAt(1); }, 600);
    }
    static UI_Main* main() {
        return UIMgr::HasInstance() ? UIMgr::Instance()->FindUI<UI_Main>("UI_Main") : nullptr;
    }
    engine::HeadlessHost& host() { return *host_; }
    engine::World& world() { return app_->world(); }

private:
    fs::path folder_;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<engine::HeadlessHost> host_;
};

engine::Vec2 slotPoint(int slot) {
    return engine::InputInjector::screenPointOf(
        Board::main()->ui_Shortage->shortageSlots[slot]->gameObject());
}

// One pointer move of a running drag: the raycast under the pointer and the tile following it.
void BM_BoardDragStep(benchmark::State& state) {
    Board board;
    engine::EventSystem& events = engine::EventSystem::of(board.world());
    const engine::Vec2 from = slotPoint(0);
    const engine::Vec2 to = slotPoint(9);
    events.pointerDown(from);
    events.pointerMove(from + engine::Vec2{30, 0});
    events.dispatchPending();
    int i = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(i++ % 64) / 64.0f;
        events.pointerMove(from + (to - from) * t);
        events.dispatchPending();
    }
    events.pointerUp(from);
    events.dispatchPending();
}
BENCHMARK(BM_BoardDragStep)->Unit(benchmark::kMicrosecond);

// A whole drag of the tile in slot 0 onto its equal in slot 1, frame by frame, through the merge and
// its three saves; the board is set up again between runs.
void BM_BoardDragAndMerge(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        engine::InputInjector input(board.host());
        input.dragBetween(slotPoint(0), slotPoint(1), 8);
        if (Board::main()->ui_Shortage->SkillAt(1)->Level != 4) state.SkipWithError("no merge");
        state.PauseTiming();
        board.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BoardDragAndMerge)->Unit(benchmark::kMicrosecond)->Iterations(20);

// The grid's save list written into the record and both files saved (waiting for the writer thread).
void BM_BoardSave(benchmark::State& state) {
    Board board;
    UI_Shortage& grid = *Board::main()->ui_Shortage;
    for (auto _ : state) {
        GameManager::Instance()->SaveShortageData(grid.ToSaveData());
        SaveDataMgr::Instance()->WaitForWrites();
    }
}
BENCHMARK(BM_BoardSave)->Unit(benchmark::kMicrosecond);

}  // namespace
