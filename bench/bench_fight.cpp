// One frame of a fight, no drawing: the hero and its enemies stepping their state machines, timelines,
// timed moves, physics and animators, with every fighter kept busy in hit reactions. Reported per
// fighter per frame; the target is under 2 us, so that a fight frame stays under 0.5% of a 60 fps frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "combat/trace/CombatTrace.h"
#include "engine/host/HeadlessHost.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

namespace {

class Fight {
public:
    explicit Fight(int fighters) {
        engine::Resources::setRoot(std::string(WUXIA_SOURCE_DIR) + "/data");
        engine::Resources::clearCache();
        CombatTrace::Get().setMemoryLimit(4096);
        auto& ground = world.createObject("Ground");
        ground.transform().setPosition({0, CControler::kGroundHeight, 0});
        ground.addComponent<engine::PlaneCollider>();
        for (int i = 0; i < fighters; ++i) {
            const bool hero = i == 0;
            auto* object =
                engine::Resources::instantiate(hero ? "Prefabs/Fighter/Hero" : "Prefabs/Fighter/Enemy");
            object->setName(hero ? "Hero" : "Enemy" + std::to_string(i));
            object->transform().setPosition({0, CControler::kGroundHeight, static_cast<float>(i) * 1.5f});
            auto* f = object->getComponent<CControler>();
            f->LoadModel(hero ? "Prefabs/Model/Hero_0" : "Prefabs/Model/Bandit_Minion1");
            f->SetCType(hero ? CControler::CType::Player : CControler::CType::Snotlings);
            f->InitEnemyStatus({});
            f->SwitchState("IdleState");
            all.push_back(f);
        }
        BattleManager::Instance()->playerCtl = all.front();
        if (all.size() > 1) BattleManager::Instance()->currentTargetEnemy = all[1];
        host.frame();
    }
    ~Fight() { engine::Resources::clearCache(); }

    // One frame; idle fighters are hit again (one reaction of four, in turn) so that nobody rests.
    void frame() {
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i]->CurState == "IdleState") all[i]->SwitchState(kHits[(next_++ + i) % 4]);
        host.frame();
    }

    engine::World world;
    engine::HeadlessHost host{world};
    std::vector<CControler*> all;

private:
    static constexpr const char* kHits[4] = {"CommonHit1State", "CommonHit2State", "CommonHit3State",
                                             "CommonHit4State"};
    std::size_t next_ = 0;
};

void BM_FightFrame(benchmark::State& state) {
    const int fighters = static_cast<int>(state.range(0));
    Fight fight(fighters);
    for (auto _ : state) fight.frame();
    state.counters["us_per_fighter_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * fighters * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FightFrame)->Arg(6)->Arg(100)->Unit(benchmark::kMicrosecond);

// The state machines alone: one tick of every fighter's machine, without the rest of the frame.
void BM_FighterMachinesOnly(benchmark::State& state) {
    const int fighters = static_cast<int>(state.range(0));
    Fight fight(fighters);
    const float tick = 1.0f / 60.0f;
    for (auto _ : state) {
        for (CControler* f : fight.all) {
            f->characterFSM().TickTime(tick);
            if (f->characterFSM().CurState() && f->characterFSM().CurState()->className() == "IdleState")
                f->SwitchState("CommonHit1State");
        }
    }
    state.counters["us_per_fighter_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * fighters * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FighterMachinesOnly)->Arg(6)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
