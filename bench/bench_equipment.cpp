// Opening the equipment bag with 300 pieces: the worn slots, the sort of the bag and its 300 cells
// from the pool, and the frame that lays the grid out. The shipped game started headless for a player
// at stage level 40; the bag is closed again between openings, outside the timing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/ReturningPlayer.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "features/equipment/UI_Pack.h"

namespace {

using namespace bench;

// 300 pieces of every set, type and quality, some locked, in no particular order.
engine::Json bagOf(int count) {
    const char* sets[] = {"Cloth", "Bamboo", "Sand", "Frost", "Blood", "Dragon"};
    const char* types[] = {"Weapon", "Armor", "Shoe", "Item"};
    const char* qualities[] = {"White", "Green", "Blue", "Purple", "Gold"};
    std::vector<std::string> bag;
    for (int i = 0; i < count; ++i)
        bag.push_back(std::string(sets[(i * 7) % 6]) + "_" + types[(i * 5) % 4] + "," +
                      qualities[(i * 3) % 5] + "," + (i % 9 == 0 ? "1" : "0"));
    return bag;
}

void BM_OpenBagWith300Pieces(benchmark::State& state) {
    engine::Log::setEcho(false);
    const fs::path folder = returningPlayerFolder();
    engine::Files::writeText(folder / "Save" / "playerData.json",
                             R"(0{"opLoaded":1,"currentSceneLevel":40,"maxPassedSceneLevel":40})");
    engine::Json addition = engine::Json::object();
    addition["usedEquipments"] = {"Cloth_Weapon,Blue,0", "Sand_Armor,Purple,1", "Frost_Shoe,Green,0",
                                  "Dragon_Item,Gold,0"};
    addition["shortageEquipments"] = bagOf(300);
    addition["equipMat"] = 1000;
    engine::Files::writeText(folder / "Save" / "additionData.json", "0" + addition.dump());
    {
        StartedGame game(folder);
        if (!game.shown) state.SkipWithError("the main screen did not open");
        game.host.runSeconds(3);
        UI_Main* main = UIMgr::Instance()->FindUI<UI_Main>("UI_Main");
        for (auto _ : state) {
            main->GoPack();
            game.host.frame();
            state.PauseTiming();
            UIMgr::Instance()->CloseUI("UI_Pack");
            game.host.frame();
            state.ResumeTiming();
        }
        const UI_Pack* pack = UIMgr::Instance()->FindUI<UI_Pack>("UI_Pack");
        state.counters["cells"] = pack ? static_cast<double>(pack->PackGroup->gameObject().childCount()) : 0;
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_OpenBagWith300Pieces)->Unit(benchmark::kMillisecond);

}  // namespace
