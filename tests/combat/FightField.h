// A fight field for tests: the game booted headless with a fixed seed, a ground at the battle height,
// and fighters placed from the shipped fighter templates and models. The fight's trace is read back
// per fighter.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "combat/trace/CombatTrace.h"
#include "core/GameManager.h"
#include "core/ui/UIMgr.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "screens/main/UI_Main.h"
#include "support/GuideFinger.h"
#include "support/Harness.h"

class FightField {
public:
    FightField() {
        // Booted until the stage battle has begun, which is then ended and the main screen put away, so
        // that no stage battle or watchdog takes part: the test's fighters fight alone, without the
        // scene's hero.
        // The new game's first tutorial is played as its finger shows, then its fight begins.
        bootIntoFirstFight(harness);
        BattleManager& battle = *BattleManager::Instance();
        battle.ResetBattle();
        UIMgr::Instance()->CloseUI("UI_Main");
        if (CControler* sceneHero = battle.playerCtl.get()) harness.world().destroy(&sceneHero->gameObject());
        battle.playerCtl = nullptr;
        harness.frames(1);
        engine::SceneObject& ground = harness.world().createObject("Ground");
        ground.transform().setPosition({0, CControler::kGroundHeight, 0});
        ground.addComponent<engine::PlaneCollider>();
        CombatTrace::Get().clear();
    }

    // A fighter from the enemy (or hero) template, standing on the ground at z; `equipped` takes the
    // hero's template, which carries equipment and meridians, for any kind.
    CControler* place(const std::string& name, CControler::CType type, float z, double health = 100,
                      double attack = 10, bool equipped = false) {
        const bool hero = type == CControler::CType::Player;
        engine::SceneObject* object = engine::Resources::instantiate(
            hero || equipped ? "Prefabs/Fighter/Hero" : "Prefabs/Fighter/Enemy");
        object->setName(name);
        object->transform().setPosition({0, CControler::kGroundHeight, z});
        auto* fighter = object->getComponent<CControler>();
        fighter->LoadModel(hero ? "Prefabs/Model/Hero_0" : "Prefabs/Model/Bandit_Minion1");
        fighter->SetCType(type);
        fighter->Status()->BaseHealth = health;
        fighter->Status()->BaseAttack = attack;
        fighter->InitEnemyStatus({});
        return fighter;
    }

    // The hero at 0 facing one enemy at `enemyZ`, the battle's hero and target, both idle; no duel runs.
    std::pair<CControler*, CControler*> facing(float enemyZ = 3, bool equippedEnemy = false) {
        CControler* hero = place("Hero", CControler::CType::Player, 0);
        CControler* enemy = place("Enemy", CControler::CType::Snotlings, enemyZ, 100, 10, equippedEnemy);
        enemy->SetToward(CControler::Toward::Left);
        BattleManager& battle = *BattleManager::Instance();
        battle.playerCtl = hero;
        // A wave of an empty list: the duel's operations run, nothing spawns; the hero keeps no skill
        // of the main screen's row.
        battle.BeginBattle("");
        hero->playerEquipGroup.clear();
        hero->DoRefreshStatusPower();
        hero->Status()->Reborn();
        battle.currentTargetEnemy = enemy;
        hero->SwitchState("IdleState");
        enemy->SwitchState("IdleState");
        return {hero, enemy};
    }

    // The hero against one enemy in a running duel, both idle.
    std::pair<CControler*, CControler*> duel(float enemyZ = 3, bool equippedEnemy = false) {
        const auto pair = facing(enemyZ, equippedEnemy);
        BattleManager::Instance()->BeginBattleRound(false);
        frames(1);
        return pair;
    }

    void frames(int n) { harness.frames(n); }
    // Runs frames until the condition holds; false when `limit` frames pass first.
    bool until(const std::function<bool()>& condition, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            harness.frames(1);
        }
        return condition();
    }
    std::int64_t frame() const { return engine::World::current().clock().frameCount(); }

    // A place in the trace: what is recorded from now on comes after it.
    static std::size_t mark() { return CombatTrace::Get().entries().size(); }
    // The state switches of one fighter after a mark: (frame, new state).
    static std::vector<std::pair<std::int64_t, std::string>> states(const std::string& who,
                                                                    std::size_t from = 0) {
        std::vector<std::pair<std::int64_t, std::string>> out;
        for (const auto& e : about(who, from))
            if (e.kind == CombatTrace::Kind::State) out.emplace_back(e.frame, e.detail);
        return out;
    }
    // Every trace entry about one fighter after a mark.
    static std::vector<CombatTrace::Entry> about(const std::string& who, std::size_t from = 0) {
        std::vector<CombatTrace::Entry> out;
        const auto& entries = CombatTrace::Get().entries();
        for (std::size_t i = from; i < entries.size(); ++i)
            if (entries[i].subject == who) out.push_back(entries[i]);
        return out;
    }

    // The frames a timeline of `seconds` runs at the current frame time: the timer sums single-precision
    // ticks until it reaches the length.
    static int ticksFor(float seconds, float tick) {
        int n = 0;
        for (float t = 0; !(seconds <= t); t += tick) ++n;
        return n;
    }

    GameHarness harness;
};
