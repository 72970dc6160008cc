// One frame of the main screen (the goal of the idle one, 3 us, printed beside it): idle for a returning
// player past the tutorials as the player leaves it (nothing over it, its fight running), and busy (a full
// board merging under the auto-merge boost, countdowns, red points, the level-up box); the shipped game
// started headless, left alone until its opening animations are over, then timed frame by frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/ReturningPlayer.h"
#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "core/GameManager.h"
#include "core/config/GameConfigMgr.h"
#include "engine/base/Log.h"

namespace {

using namespace bench;

// The level a returning player with one level-1 tile fights at without losing.
constexpr int kIdleLevel = 4;

void BM_MainScreenIdleFrame(benchmark::State& state) {
    engine::Log::setEcho(false);
    // At the level its one tile holds: a player at a level it cannot hold loses within the timing, and the
    // death offer then covers the main screen for the rest of it.
    const fs::path folder = returningPlayerFolder(fs::temp_directory_path(), kIdleLevel);
    {
        StartedGame game(folder);
        if (!game.shown) state.SkipWithError("the main screen did not open");
        game.host.runSeconds(10);
        // As the player left it: no panel or tutorial over it (a panel's frames would time another screen).
        if (!mainScreenUncovered()) state.SkipWithError("a panel covers the main screen");
        const int lostBefore = BattleManager::Instance()->defeats();
        for (auto _ : state) game.host.frame();
        // Still nothing over it at the end, and no fight lost on the way (a lost fight opens its offer).
        state.counters["fights_lost"] = BattleManager::Instance()->defeats() - lostBefore;
        state.counters["uncovered_at_end"] = mainScreenUncovered() ? 1 : 0;
        state.counters["components"] = static_cast<double>(game.app.world().componentCount());
        state.counters["goal_us"] = 3;
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_MainScreenIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_MainScreenBusyFrame(benchmark::State& state) {
    engine::Log::setEcho(false);
    const fs::path folder = returningPlayerFolder();
    engine::Files::writeText(
        folder / "Save" / "playerData.json",
        R"(0{"opLoaded":1,"currentSceneLevel":30,"maxPassedSceneLevel":30,"shortageLevel":5,)"
        R"("playerSkills":["A,1","A,1","B,1","B,1","C,1","C,1","A,2","A,2","B,2","B,2"],)"
        R"("equipSkills":["A,3","B,3","C,3","A,2","Null"]})");
    {
        StartedGame game(folder);
        if (!game.shown) state.SkipWithError("the main screen did not open");
        // The fight's hero, as the battle places it.
        if (engine::SceneObject* hero = engine::Resources::instantiate("Prefabs/Fighter/Hero"))
            BattleManager::Instance()->playerCtl = hero->getComponent<CControler>();
        game.host.runSeconds(3);
        GameManager::Instance()->SyncAutoMerge();
        if (UI_Main* main = UIMgr::Instance()->FindUI<UI_Main>("UI_Main")) {
            main->ui_Shortage->AutoMerge(true);
            GameManager::Instance()->TestGenRandomLvUp();
            main->ShowLvUpBox();
        }
        game.host.runSeconds(1);
        for (auto _ : state) game.host.frame();
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_MainScreenBusyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
