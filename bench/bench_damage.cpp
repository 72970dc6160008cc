// The fight's numbers: one hit's damage through the formula with a full set of buffs and equipment
// bonuses on both sides, one whole hit on a duel (formula, health, life steal, the buff text timer), and
// the hero's status worked out again after an equipment change (multipliers, skill health of three
// equipped groups, fighting power). The target is under 1 us per hit.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "combat/battle/BattleManager.h"
#include "combat/buffs/CBuffer.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CEquipment.h"
#include "combat/fighter/CStatus.h"
#include "combat/trace/CombatTrace.h"
#include "core/GameManager.h"
#include "core/config/GameConfigMgr.h"
#include "engine/host/HeadlessHost.h"
#include "engine/platform/AppData.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "skills/SkillGroup.h"

namespace {

using EffectType = EquipmentData::EffectType;

// A hero and an enemy facing each other in a running round, built anew by each benchmark below.
// The constructor goes from data roots to fighters, then to the battle, and sets the buff rates
// last.
class Duel {
public:
    Duel() {
        folder =
            std::filesystem::temp_directory_path() / ("wuxia-bench-damage-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // Both roots are set before the first manager or prefab is asked for, since place()
        // already loads from them.
        engine::AppData::setRoot(folder);
        engine::Resources::setRoot(std::string(WUXIA_SOURCE_DIR) + "/data");
        engine::Resources::clearCache();
        CombatTrace::Get().setMemoryLimit(4096);
        GameManager::Instance();
        // The two fighters wear different pieces because place() writes the effects into the
        // piece's configuration data; with one shared piece the second call would replace the
        // first one's effects.
        hero = place("Hero", CControler::CType::Player, "Bamboo_Armor",
                     {{EffectType::EnhanceBuffValue, {"qianghua", "0.1"}},
                      {EffectType::EnhanceBuffValue, {"xixue", "0.05"}},
                      {EffectType::AtkAddition, {"0.2"}},
                      {EffectType::HpAddition, {"0.3"}},
                      {EffectType::EnhanceSkillAtk, {"A,1", "0.25"}},
                      {EffectType::EnhanceSkillHp, {"B,1", "0.5"}}});
        enemy = place("Enemy", CControler::CType::Snotlings, "Bamboo_Shoe",
                      {{EffectType::EnhanceBuffValue, {"shuairuo", "0.05"}}});
        GameManager* game = GameManager::Instance();
        hero->playerEquipGroup = {{0, EquipGroup(5, game->GetSkillGroup(SkillGroupData::GroupType::A))},
                                  {1, EquipGroup(7, game->GetSkillGroup(SkillGroupData::GroupType::B))},
                                  {2, EquipGroup(9, game->GetSkillGroup(SkillGroupData::GroupType::C))}};
        BattleManager& battle = *BattleManager::Instance();
        battle.playerCtl = hero;
        battle.currentTargetEnemy = enemy;
        // The new fighters get one frame in the world after the battle knows them and before the
        // round begins.
        host.frame();
        battle.BeginBattleRound(false);
        // BM_DamageFormulaFullBuffs passes the same 1.8 by hand, as it calls the formula without
        // going through the battle.
        battle.setAtkCritical(true, 1.8f);

        // Written straight into the fields, with no later set-up step to change them. qianghua,
        // xixue and shuairuo also have an EnhanceBuffValue effect from the equipment above;
        // pofang, xuli and tiebi have their rate alone.
        CBuffer& attacker = *hero->cBuffer();
        attacker.qianghuaRate = 0.2f;
        attacker.pofangRate = 0.35f;
        attacker.xuliRate = 0.5f;
        attacker.xixueRate = 0.1f;
        CBuffer& defender = *enemy->cBuffer();
        defender.tiebiRate = 0.15f;
        defender.shuairuoRate = 0.1f;
    }
    // The body runs while the world and host are still alive, as members are destroyed after it.
    // The error code keeps a failed removal from throwing out of the destructor.
    ~Duel() {
        engine::Resources::clearCache();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Both sides come from the same Hero prefab and differ by type, piece and effects. The piece's
    // data has to be rewritten before GainEquipment puts it on.
    CControler* place(const std::string& name, CControler::CType type, const std::string& piece,
                      std::vector<EquipmentData::EquipmentEffect> effects) {
        auto* object = engine::Resources::instantiate("Prefabs/Fighter/Hero");
        object->setName(name);
        auto* fighter = object->getComponent<CControler>();
        fighter->SetCType(type);
        // A thousand times the 1e9 at which BM_WholeHitOnADuel revives the enemy, leaving room for
        // a long run of hits in between.
        fighter->Status()->BaseHealth = 1e12;
        fighter->InitEnemyStatus({});
        auto data = GameConfigMgr::Instance()->FindEquipmentData(piece);
        // Every quality gets the same effects, so the White piece gained below has them whatever
        // its own setup held.
        for (auto& setup : data->qualitySetups) {
            setup.equipmentEffects = effects;
            setup.unitIdentity.clear();
        }
        fighter->cEquipment()->GainEquipment(PlayerEquipment(piece, QualityLevel::White));
        return fighter;
    }

    std::filesystem::path folder;
    // Declared before the host, which is built on it: the world is constructed first and destroyed
    // after the host.
    engine::World world;
    engine::HeadlessHost host{world};
    CControler* hero = nullptr;
    CControler* enemy = nullptr;
};

void BM_DamageFormulaFullBuffs(benchmark::State& state) {
    Duel duel;
    const CBuffer& attacker = *duel.hero->cBuffer();
    const CBuffer* defender = duel.enemy->cBuffer();
    double damage = 12345.678;
    for (auto _ : state) {
        // Makes the compiler treat the input as changed, so it cannot work the result out once and
        // reuse it; the next line keeps the unused result from being dropped.
        benchmark::DoNotOptimize(damage);
        benchmark::DoNotOptimize(attacker.CalculateRealDamage(damage, defender, 1.8f));
    }
}
BENCHMARK(BM_DamageFormulaFullBuffs)->Unit(benchmark::kNanosecond);

// Without iron wall and armour break here: their text waits on a timer per hit, which would pile up
// with no frame to fire it.
void BM_WholeHitOnADuel(benchmark::State& state) {
    Duel duel;
    duel.hero->cBuffer()->pofangRate = 0;
    duel.enemy->cBuffer()->tiebiRate = 0;
    BattleManager& battle = *BattleManager::Instance();
    for (auto _ : state) {
        battle.DamageOther(duel.hero, 10);
        // Revives the enemy well before its health runs out, so the hits go on landing on a living
        // target; the clock is stopped so that Reborn() stays out of the figure.
        if (duel.enemy->Status()->curHealth() < 1e9) {
            state.PauseTiming();
            duel.enemy->Status()->Reborn();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_WholeHitOnADuel)->Unit(benchmark::kNanosecond);

// Hands the status the same unchanged equipment each time, so the figure is the recalculation
// alone, without the cost of putting a piece on.
void BM_StatusAfterEquipmentChange(benchmark::State& state) {
    Duel duel;
    CStatus& status = *duel.hero->Status();
    const CEquipment& worn = *duel.hero->cEquipment();
    for (auto _ : state) {
        status.onChangeEquipment(worn);
        benchmark::DoNotOptimize(status.battlePower);
    }
}
BENCHMARK(BM_StatusAfterEquipmentChange)->Unit(benchmark::kNanosecond);

}  // namespace
