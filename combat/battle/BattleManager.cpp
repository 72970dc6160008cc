#include "combat/battle/BattleManager.h"

#include "combat/fighter/CControler.h"
#include "engine/scene/Registry.h"
#include "engine/time/Time.h"

REGISTER_COMPONENT(BattleManager)

void BattleManager::BeginBattle(const std::string& spawnDataUid) {
    ResetBattle();
    currentSpawnData_ = spawnDataUid;
    _isUnderGroupBattle = true;
}

void BattleManager::ResetBattle() {
    _isUnderGroupBattle = false;
    _isUnderSingleBattle = false;
    currentSpawnData_.clear();
    // The game never stays slowed by a hit-stop of a battle that is over.
    if (CControler* hero = playerCtl.get(); hero && hero->isFreeze()) hero->FreeTime();
    for (const auto& enemy : playerEnemyCtls)
        if (CControler* e = enemy.get(); e && e->isFreeze()) e->FreeTime();
    if (CControler* target = currentTargetEnemy.get(); target && target->isFreeze()) target->FreeTime();
    if (engine::World::hasCurrent()) engine::Time::setTimeScale(1);
}

void BattleManager::PauseBattle() {
    if (_isPauseBattle) return;
    _isPauseBattle = true;
}

void BattleManager::ResumeBattle() {
    _isPauseBattle = false;
}
