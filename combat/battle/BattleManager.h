// The battle: the wave of a spawn set, the duels, pause and resume. What stands here is what the
// start-up and the stage flow reach; the fight itself fills it in.
#pragma once

#include <string>

#include "core/MonoSinglton.h"
#include "engine/scene/Ref.h"

class CControler;

class BattleManager : public MonoSinglton<BattleManager> {
public:
    // The hero fighter, once there is one.
    engine::Ref<CControler> playerCtl;

    bool isUnderGroupBattle() const { return _isUnderGroupBattle; }
    bool isUnderSingleBattle() const { return _isUnderSingleBattle; }
    bool isPauseBattle() const { return _isPauseBattle; }

    // Starts a battle on a spawn list.
    void BeginBattle(const std::string& spawnDataUid);
    // Ends the battle at once and removes every enemy.
    void ResetBattle();
    void EndBattleAndClearAllEnemy() { ResetBattle(); }
    // Nothing when already paused.
    void PauseBattle();
    // Also when the battle was not paused.
    void ResumeBattle();

    // The spawn list of the running battle ("" between battles).
    const std::string& currentSpawnData() const { return currentSpawnData_; }

private:
    bool _isUnderGroupBattle = false;
    bool _isUnderSingleBattle = false;
    bool _isPauseBattle = false;
    std::string currentSpawnData_;
};
