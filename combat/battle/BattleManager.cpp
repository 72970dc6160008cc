/*
 * Runs a battle around one hero: gives him a model, steps the fight each frame, and pauses, resets
 * or restarts it. While a wave is on, the frame step first runs the spawn, target and round
 * checks, then a watchdog that runs outside waves too. The watchdog adds up frame time in separate
 * counters and, when a fight stalls, either picks an enemy again or resets and begins the level
 * anew. A reset also raises the battle serial, which is how delayed actions tied to the old battle
 * are dropped.
 */
#include "combat/battle/BattleManager.h"

#include "combat/fighter/CControler.h"
#include "combat/fsm/NullState.h"
#include "combat/trace/CombatTrace.h"
#include "core/GDTAD.h"
#include "core/GameManager.h"
#include "core/TimerManager.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/AdditionSaveData.h"
#include "core/ui/MainScreen.h"
#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "features/skins/HeroSkins.h"

REGISTER_COMPONENT(BattleManager)

// Lifecycle ----------------------------------------------------------------------------------------

void BattleManager::onStart() {
    CControler* hero = playerCtl.get();
    if (!hero) return;
    if (!hero->CharModel) LoadHeroModel();
    hero->SetCType(CControler::CType::Player);
}

// The worn skin wins over the configured default model. With neither, the hero stays without a
// model and only an error is logged, but his type is still set.
void BattleManager::LoadHeroModel() {
    CControler* hero = playerCtl.get();
    if (!hero) return;
    const auto config = GameConfigMgr::Instance()->gameConfig();
    if (const HeroSkinData::HeroInfo* skin = HeroSkins::Worn())
        hero->LoadModel(skin->HeroObject);
    else if (config && !config->PlayerDefaultModel.empty())
        hero->LoadModel(config->PlayerDefaultModel);
    else
        engine::Log::error("No hero skins configured; the hero has no model");
    hero->SetCType(CControler::CType::Player);
}

// LoadHeroModel does not look for an existing model, so the old one is destroyed and its reference
// cleared first.
void BattleManager::ReloadHeroModel() {
    CControler* hero = playerCtl.get();
    if (!hero) return;
    if (engine::SceneObject* model = hero->CharModel.get()) world().destroy(model);
    hero->CharModel = nullptr;
    LoadHeroModel();
}

BattleView* BattleManager::View() const {
    if (BattleView* own = view_.get()) return own;
    return findMainScreen<BattleView>();
}

// With sameBattle the action runs only if no reset came in between: queued at serial 3, it is
// skipped once ResetBattle has made it 4. Without it, the action runs in whichever battle is
// current by then.
void BattleManager::Later(float seconds, bool sameBattle, std::function<void(BattleManager&)> action) {
    // The timer may fire after this manager is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    const engine::Ref<BattleManager> self(this);
    const int serial = battleSerial_;
    TimerManager::Instance()->ApplyTimer(
        seconds,
        [self, serial, sameBattle, action = std::move(action)] {
            BattleManager* battle = self.get();
            if (!battle || (sameBattle && battle->battleSerial_ != serial)) return;
            action(*battle);
        },
        true);
}

// The per-frame step -------------------------------------------------------------------------------

void BattleManager::onUpdate() {
    if (_isUnderGroupBattle) {
        CheckSpawnSnotlings();
        CheckTargetEnemy();
        CheckBattleRound();
    }
    CheckBattleDown(engine::Time::deltaTime());
}

void BattleManager::CheckBattleDown(float heap) {
    // Returning here, as for a pause or an ad, leaves the counters as they are, so a stall of 6 s
    // continues from 6 s afterwards.
    if (!mainScreenOnTop<BattleView>()) return;
    if (_isPauseBattle || GDTAD::playing()) return;
    const engine::Ref<CControler> hero = playerCtl;
    // The reset must come before the level begins, or it would clear what the new start had set
    // up. Without a GameManager the battle is only reset.
    auto restart = [this, hero](const char* why) {
        engine::Log::info(why);
        CombatTrace::Add(CombatTrace::Kind::Result, "Battle", "restart");
        if (CControler* h = hero.get()) h->SwitchState<NullState>();
        ResetBattle();
        if (GameManager::HasInstance()) GameManager::Instance()->BeginSceneLevelBattle();
    };

    // A wave or a duel without a target.
    if (_isUnderGroupBattle || _isUnderSingleBattle) {
        if (!currentTargetEnemy) {
            battleDownTime += heap;
            if (battleDownTime >= 10) {
                battleDownTime = 0;
                restart("The fight found no enemy for 10 s; the level starts again");
                // The reset has just changed the flags and lists that the checks below read, so
                // this frame ends here.
                return;
            }
        } else {
            battleDownTime = 0;
        }
    }

    // The hero stands idle among living enemies.
    const CControler* h = hero.get();
    // A missing hero does not count as idle, so the counter below goes back to zero.
    const bool heroIdle = h && (h->CurState == "NullState" || h->CurState == "IdleState");
    if (!playerEnemyCtls.empty() && heroIdle) {
        checkEnemyDownTime += heap;
        if (checkEnemyDownTime >= 5) {
            checkEnemyDownTime = 0;
            // Turning the fight into a wave makes onUpdate run the wave checks from the next
            // frame, and also clears the no-wave counter below.
            _isUnderGroupBattle = true;
            _isUnderSingleBattle = false;
            SwitchEnemy();
        }
    } else {
        checkEnemyDownTime = 0;
    }

    // No wave at all.
    if (!_isUnderGroupBattle) {
        checkOutBattleTime += heap;
        if (checkOutBattleTime > 10) {
            checkOutBattleTime = 0;
            restart("No fight ran for 10 s; the level starts again");
        }
    } else {
        checkOutBattleTime = 0;
    }
}

// Pause --------------------------------------------------------------------------------------------

void BattleManager::PauseBattle() {
    // A second call does nothing, so fighters are not paused twice.
    if (_isPauseBattle) return;
    _isPauseBattle = true;
    if (CControler* hero = playerCtl.get()) hero->Pause();
    for (const auto& enemy : playerEnemyCtls)
        if (CControler* e = enemy.get()) e->Pause();
}

void BattleManager::ResumeBattle() {
    _isPauseBattle = false;
    if (CControler* hero = playerCtl.get()) hero->Resume();
    for (const auto& enemy : playerEnemyCtls)
        if (CControler* e = enemy.get()) e->Resume();
}

// Reset --------------------------------------------------------------------------------------------

void BattleManager::ResetBattle() {
    // Actions queued with sameBattle compare against this number, so raising it cancels them all.
    ++battleSerial_;
    // The game never stays slowed by a hit-stop of a battle that is over.
    if (CControler* hero = playerCtl.get(); hero && hero->isFreeze()) hero->FreeTime();
    auto destroy = [this](std::vector<engine::Ref<CControler>>& list) {
        for (const auto& enemy : list)
            if (CControler* e = enemy.get()) {
                // A frozen enemy has to give up its hit-stop before it is destroyed.
                if (e->isFreeze()) e->FreeTime();
                world().destroy(&e->gameObject());
            }
        list.clear();
    };
    destroy(playerEnemyCtls);
    destroy(deadEnemyCtls);
    // A target held in neither list would outlive the two calls above, so it is handled by itself.
    if (CControler* target = currentTargetEnemy.get()) {
        if (target->isFreeze()) target->FreeTime();
        world().destroy(&target->gameObject());
    }
    currentTargetEnemy = nullptr;
    _isUnderGroupBattle = false;
    _isUnderSingleBattle = false;
    isCheckSpawnSnotlings = false;
    NeedSpwanSnotlingsCount = 0;
    spwanSnotlingsCounter = 0;
    isAttacking_ = false;
    currentSpawnData_.clear();
    // Comes after every FreeTime call, so the scale ends at 1 whatever they left.
    if (engine::World::hasCurrent()) engine::Time::setTimeScale(1);
}
