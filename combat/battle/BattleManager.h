// The battle: the wave of a spawn set, the duels, pause and resume. What stands here is what the
// start-up, the stage flow and the fighters reach; the duel and the wave fill the rest in.
#pragma once

#include <string>
#include <vector>

#include "core/MonoSinglton.h"
#include "engine/scene/Ref.h"

class CControler;

class BattleManager : public MonoSinglton<BattleManager> {
public:
    // Reach and side of the current attack.
    class BattleJudgeData {
    public:
        float BattleDistance = 0;   // the attacking skill's reach
        bool BattleTarget = false;  // the attacker is the hero
    };

    // The hero, the enemy of the current duel, and every living enemy of the wave.
    engine::Ref<CControler> playerCtl;
    engine::Ref<CControler> currentTargetEnemy;
    std::vector<engine::Ref<CControler>> playerEnemyCtls;

    bool isUnderGroupBattle() const { return _isUnderGroupBattle; }
    bool isUnderSingleBattle() const { return _isUnderSingleBattle; }
    bool isPauseBattle() const { return _isPauseBattle; }
    int curBattleRoundCount() const { return curBattleRoundCount_; }
    bool isAtkCritical() const { return isAtkCritical_; }
    float criticalRate() const { return criticalRate_; }
    // The judged turn's critical: the flag and the damage factor every hit of the attack takes.
    void setAtkCritical(bool critical, float rate) {
        isAtkCritical_ = critical;
        criticalRate_ = rate;
    }
    BattleJudgeData& curJudgeBattle() { return curJudgeBattle_; }

    // Starts a battle on a spawn list.
    void BeginBattle(const std::string& spawnDataUid);
    // Ends the battle at once and removes every enemy; a running hit-stop ends with it.
    void ResetBattle();
    void EndBattleAndClearAllEnemy() { ResetBattle(); }
    // Nothing when already paused.
    void PauseBattle();
    // Also when the battle was not paused.
    void ResumeBattle();

    // The spawn list of the running battle ("" between battles).
    const std::string& currentSpawnData() const { return currentSpawnData_; }

    // The duel: opens one with the current target.
    void BeginBattleRound(bool showCharEffect);
    // One hit from `controler` on its opponent; nothing outside a duel or without an opponent.
    void DamageOther(CControler* controler, double damage);
    // A hit outside the damage formula (a poison tick); without `canDeath` it leaves at least 1 health.
    void FixedDamageOther(CControler* controler, double damage, bool canDeath);
    void Recover(CControler* controler, double heal);
    // Runs the death of the hero, else of the target, when its health is gone.
    void CheckDeath();
    // The opponent: the current target for the hero, else the hero; null when missing or going.
    CControler* GetOther(bool isPlayer) const;
    CControler* GetCurEnemy(const CControler* ctl) const;
    // The distance along z between the hero and the current target; 0 without a target.
    float CharacterDiantance() const;
    // The boss challenge of the stage strip: the stage fight ends at the next enemy death and the game
    // moves on to the boss level.
    void SetImmChallengeBoss() { immChallengeBoss_ = true; }
    bool immChallengeBoss() const { return immChallengeBoss_; }
    // The death of a fighter, told once at the moment a death check finds it at 0 health.
    void OnCharacterDead(CControler* controler);

private:
    bool _isUnderGroupBattle = false;
    bool _isUnderSingleBattle = false;
    bool _isPauseBattle = false;
    bool immChallengeBoss_ = false;
    int curBattleRoundCount_ = 0;
    bool isAtkCritical_ = false;
    float criticalRate_ = 1;
    BattleJudgeData curJudgeBattle_;
    std::string currentSpawnData_;
};
