// The battle as the game plays it headless, on the shipped content. The headline figures, each printed
// with its goal beside it:
// - BM_FightFrame_Stage: one frame of a running fight on the main screen (board, head-up display,
//   fight) of a new game; goal 6 us.
// - BM_FightFrame_Level300: the same on the saves of a player at stage level 300 (bench/fixtures,
//   written by the scripted player); goal 8 us.
// - BM_HeadlessHour_Process: the game binary itself run headless for an hour of game time, as a player
//   runs it, from the record BM_FightFrame_Stage starts from; goal under 1.8 s (2000 times real time)
//   with the fights running the whole time (its closing line's wins and defeats), and its peak memory
//   under 40 MB (bench_memory.cpp sets it beside a day's).
// BM_HourOfGameTime is the same hour inside this process.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include "app/GameApp.h"
#include "bench/GameProcess.h"
#include "bench/ReturningPlayer.h"
#include "combat/battle/BattleManager.h"
#include "combat/trace/CombatTrace.h"
#include "core/GameManager.h"
#include "core/save/PlayerSaveData.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/host/HeadlessHost.h"
#include "engine/time/Time.h"
#include "tests/support/PastTutorials.h"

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
    explicit NewGame(const fs::path& folder) : app(optionsFor(folder)), host(app.world()) { app.start(); }
    GameApp app;
    engine::HeadlessHost host;
};

void BM_HourOfGameTime(benchmark::State& state) {
    engine::Log::setEcho(false);
    const fs::path folder = newGameFolder();
    double ratio = 0;
    int wins = 0, defeats = 0, level = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!writeRecordPastTutorials(folder)) state.SkipWithError("the record could not be written");
        state.ResumeTiming();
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
    state.counters["goal_times_real_time"] = 2000;
    state.counters["levels_won"] = wins;
    state.counters["levels_lost"] = defeats;
    state.counters["highest_level"] = level;
}
BENCHMARK(BM_HourOfGameTime)->Unit(benchmark::kSecond)->Iterations(1);

// Frames of the running fight, timed one by one; the goal in microseconds beside the figure.
void timeFightFrames(benchmark::State& state, const fs::path& folder, double goalMicroseconds) {
    NewGame game(folder);
    if (!game.host.runUntil(
            [] { return BattleManager::HasInstance() && BattleManager::Instance()->isUnderSingleBattle(); },
            60 * 60))
        state.SkipWithError("no duel began");
    // A panel over the main screen pauses the fighters: its frames would time a fight that stands still.
    else if (!mainScreenUncovered())
        state.SkipWithError("a panel covers the fight");
    const int wonBefore = BattleManager::Instance()->wins();
    for (auto _ : state) game.host.frame();
    // The fights won while timed: none would mean the frames timed a main screen with no fight left.
    state.counters["fights_won"] = BattleManager::Instance()->wins() - wonBefore;
    state.counters["level"] = GameManager::Instance()->GetPlayerData()->currentSceneLevel;
    state.counters["components"] = static_cast<double>(game.app.world().componentCount());
    state.counters["goal_us"] = goalMicroseconds;
    game.app.quit();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

void BM_FightFrame_Stage(benchmark::State& state) {
    engine::Log::setEcho(false);
    // A player at stage 1 just past the first tutorials (which hold a new game's first fight until the
    // player follows them): its first tile equipped.
    const fs::path folder = newGameFolder();
    if (!writeRecordPastTutorials(folder)) state.SkipWithError("the record could not be written");
    timeFightFrames(state, folder, 6);
}
BENCHMARK(BM_FightFrame_Stage)->Unit(benchmark::kMicrosecond);

// The scripted player's saves at stage level 300, with the moment it left cleared so that no offline
// earnings panel covers the main screen, and its sign-in day moved past the last one so that no daily
// sign-in does either (the day's reset opens it again on any later day). Level 300 is the last: its
// boss is won in six seconds and no fight follows, so the player is one who lost that boss and fights
// level 299 again and again (as a lost boss leaves any level), a late-game fight that goes on.
void BM_FightFrame_Level300(benchmark::State& state) {
    engine::Log::setEcho(false);
    const fs::path folder = newGameFolder();
    const fs::path fixture = fs::path(WUXIA_SOURCE_DIR) / "bench" / "fixtures" / "level300" / "Save";
    fs::create_directories(folder / "Save");
    for (const char* name : {"playerData.json", "additionData.json"}) {
        std::string text = engine::Files::readText(fixture / name).value_or("");
        if (text.empty()) state.SkipWithError("the level-300 fixture is missing");
        text =
            std::regex_replace(text, std::regex(R"("lastOfflineTime":"[^"]*")"), R"("lastOfflineTime":"")");
        text = std::regex_replace(text, std::regex(R"("getSignRewardDay":-?[0-9]+)"),
                                  R"("getSignRewardDay":1000)");
        // The tutorials that open with the features are behind this player.
        text = std::regex_replace(text, std::regex(R"("conditionGuideState":\[[^\]]*\])"),
                                  R"("conditionGuideState":)" + engine::Json(kConditionTutorialsPast).dump());
        text =
            std::regex_replace(text, std::regex(R"("currentSceneLevel":300)"), R"("currentSceneLevel":299)");
        text =
            std::regex_replace(text, std::regex(R"("failedBossLevel":-?[0-9]+)"), R"("failedBossLevel":300)");
        engine::Files::writeText(folder / "Save" / name, text);
    }
    timeFightFrames(state, folder, 8);
}
BENCHMARK(BM_FightFrame_Level300)->Unit(benchmark::kMicrosecond);

// The binary as a player runs it: `wuxia-merge --headless --seconds 3600 --seed 1` on the record
// BM_FightFrame_Stage starts from, timed from outside; its closing line says the fights ran the whole
// hour, its peak memory comes from the system.
void BM_HeadlessHour_Process(benchmark::State& state) {
    const fs::path folder = newGameFolder();
    HeadlessRun run;
    for (auto _ : state) {
        run = runHeadlessGame(folder, 3600);
        if (!run.process.ended)
            state.SkipWithError("the game did not end normally");
        else if (!run.closed)
            state.SkipWithError("the game wrote no closing line");
    }
    state.counters["seconds"] = run.process.seconds;
    state.counters["cpu_seconds"] = run.process.cpuSeconds;
    state.counters["goal_seconds"] = 1.8;
    state.counters["times_real_time"] = 3600 / run.process.seconds;
    state.counters["peak_MB"] = run.process.peakMB;
    state.counters["goal_MB"] = 40;
    state.counters["levels_won"] = run.won;
    state.counters["levels_lost"] = run.lost;
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
BENCHMARK(BM_HeadlessHour_Process)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
