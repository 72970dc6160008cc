#include "combat/battle/BattleManager.h"

#include "engine/scene/Registry.h"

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
}

void BattleManager::PauseBattle() {
    if (_isPauseBattle) return;
    _isPauseBattle = true;
}

void BattleManager::ResumeBattle() {
    _isPauseBattle = false;
}
