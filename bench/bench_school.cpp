// One frame of the school's mission page with 200 missions (goal 100 us, printed beside it): half of them
// started with their countdowns running, the rest waiting; the shipped game started headless on a
// returning player, the page opened by its tab, then timed frame by frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/ReturningPlayer.h"
#include "core/GameManager.h"
#include "core/StoredMoment.h"
#include "core/save/AdditionSaveData.h"
#include "engine/base/Log.h"
#include "engine/ui/InputInjector.h"
#include "features/school/SchoolManager.h"
#include "features/school/UI_SchoolMain.h"

namespace {

using namespace bench;

constexpr int kMissions = 200;

void BM_SchoolMissionPageFrame(benchmark::State& state) {
    engine::Log::setEcho(false);
    // At the level where the school opens.
    const fs::path folder = returningPlayerFolder(fs::temp_directory_path(), 60);
    {
        StartedGame game(folder);
        if (!game.shown) state.SkipWithError("the main screen did not open");
        SchoolSavaData* school = SchoolManager::Save();
        const int table = static_cast<int>(SchoolManager::Instance()->MissionCount());
        if (!school || table == 0) state.SkipWithError("no school");
        school->isFirstEnterSchool = false;
        school->schoolName = "青云";
        school->eachMissionInfo.clear();
        for (int k = 0; school && k < kMissions; ++k) {
            MissionSavaData mission;
            mission.missionIndex = k % table;
            mission.missionBeginTime = "0";
            if (k % 2 == 1) {
                // Started a moment ago: each row counts down.
                mission.isTask = true;
                mission.missionState = 1;
                mission.missionBeginTime = StoredMoment::Now();
            }
            school->eachMissionInfo.push_back(mission);
        }
        engine::InputInjector input(game.host);
        input.click("UI/UI_Main/BottomButtons/SchoolButton");
        input.click("UI/UI_SchoolMain/Frame/task_btn");
        game.host.runSeconds(1);
        auto* panel = UIMgr::Instance()->FindUI<UI_SchoolMain>(UI_SchoolMain::Name);
        if (!panel || static_cast<int>(panel->GetMissionList().size()) != kMissions)
            state.SkipWithError("the mission page did not show its rows");
        for (auto _ : state) game.host.frame();
        state.counters["rows"] = panel ? static_cast<double>(panel->GetMissionList().size()) : 0;
        state.counters["goal_us"] = 100;
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_SchoolMissionPageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
