// The battle: the wave of a spawn list, the duels with one enemy at a time, deaths, rewards, results,
// pause and resume, and the watchdogs that end a stalled battle. The source is split by topic:
// BattleManager.cpp (lifecycle, per-frame step, pause, watchdogs, reset), BattleManagerDuel.cpp
// (targets, turns, attacks), BattleManagerHits.cpp (hits, heals, the death check),
// BattleManagerFlow.cpp (start, spawning, deaths, rewards), BattleManagerResults.cpp (results, revive,
// level changes).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/battle/BattleView.h"
#include "core/MonoSinglton.h"
#include "engine/scene/Ref.h"

class BuffData;
class CControler;
class EnemyData;
class SkillData;
class SkillGroup;

namespace engine {
class SceneObject;
}

class BattleManager : public MonoSinglton<BattleManager> {
public:
    // Reach and side of the current attack.
    class BattleJudgeData {
    public:
        float BattleDistance = 0;   // the attacking skill's reach
        bool BattleTarget = false;  // the attacker is the hero
    };

    // The hero, the enemy of the current duel, the dead and the living enemies of the wave.
    engine::Ref<CControler> playerCtl;
    engine::Ref<CControler> currentTargetEnemy;
    std::vector<engine::Ref<CControler>> deadEnemyCtls;
    std::vector<engine::Ref<CControler>> playerEnemyCtls;
    std::string enemyTemp = "Prefabs/Fighter/Enemy";  // template of an enemy fighter
    float CheckTargetHeap = 0.2f;                     // game seconds between two target checks
    float BattleRoundDelay = 0.2f;                    // real seconds between choosing a target and the duel
    float EnemyMaxCountInScreen = 2;                  // most living enemies at once
    float BossCharEffectTime = 1;                     // real seconds of the boss banner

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
    BattleJudgeData& curJudgeBattle() { return *curJudgeBattle_; }
    const std::string& curPlayerGroupID() const { return curPlayerGroupID_; }
    int nextAttackFlag() const { return nextAttackFlag_; }
    bool canReborn() const { return canReborn_; }
    bool isAttacking() const { return isAttacking_; }
    float checkTargetTimer() const { return _checkTargetTimer; }
    // Results shown since the start: won and lost battles.
    int wins() const { return wins_; }
    int defeats() const { return defeats_; }
    // Raised by every battle start and reset: what waits on one battle compares it.
    int battleSerial() const { return battleSerial_; }

    // Battle flow ---------------------------------------------------------------------------------
    // Starts a battle on a spawn list.
    void BeginBattle(const std::string& spawnDataUid);
    void RealBeginBattle();
    // Ends the battle at once and removes every enemy; a running hit-stop ends with it.
    void ResetBattle();
    void EndBattleAndClearAllEnemy() { ResetBattle(); }
    // Nothing when already paused.
    void PauseBattle();
    // Also when the battle was not paused.
    void ResumeBattle();
    void CheckSpawnSnotlings();
    void SpawnSnotlings();
    void SpawnBossNext();
    void SpawnBoss();
    CControler* GenerateNewEnemy(const EnemyData& enemyData);
    void InitEnemyData(CControler& enemy, const EnemyData& enemyData);
    void RemovePlayerEnemy(CControler* curEnemy);
    void CheckBattleDown(float heap);
    // The death of a fighter, told once at the moment a death check finds it at 0 health.
    void OnCharacterDead(CControler* controler);
    void OnBattleEnd(bool win);
    void ShowResult(bool win, bool nextLevel);
    void EnemyDieEffect(const engine::SceneObject& enemy, bool isBoss);
    void SceneBatttleFailed();
    void ContinueCurSceneLevel();
    void RebattleLastLevel();
    void ChangeNextLevel();
    void SetImmChallengeBoss();
    void ReloadHeroModel();
    void ChangeChallengeSkill();

    // The id of a group skill as curPlayerGroupID holds it: the group's type number, then the skill's
    // index ("00" is group A's first skill).
    static std::string GroupSkillID(int groupType, int index);

    // The spawn list of the running battle ("" between battles).
    const std::string& currentSpawnData() const { return currentSpawnData_; }

    // What the fight shows goes to its view: the one put in place by SetView while it lives, else the
    // main screen; none while neither is there.
    BattleView* View() const;
    void SetView(BattleViewRef view) { view_ = view; }

    // The duel ------------------------------------------------------------------------------------
    void CheckTargetEnemy();
    void SwitchEnemy();
    // Opens a duel with the current target.
    void BeginBattleRound(bool showCharEffect);
    void CheckBattleRound();
    void JudgeBattle();
    void CtlAttack(CControler* attacker, const std::shared_ptr<SkillData>& skillData);
    void SetControlerToward();
    void ResetPlayer();
    // One hit from `controler` on its opponent; nothing outside a duel or without an opponent.
    void DamageOther(CControler* controler, double damage);
    // A fixed hit outside the damage formula (poison ticks); without `canDeath` it leaves 1 health.
    void FixedDamageOther(CControler* controler, double damage, bool canDeath);
    void Recover(CControler* controler, double heal);
    // Runs the death of the hero, else of the target, when its health is gone.
    void CheckDeath();
    // The opponent: the current target for the hero, else the hero; null when missing or going.
    CControler* GetOther(bool isPlayer) const;
    CControler* GetCurEnemy(const CControler* ctl) const;
    // The distance along z between the hero and the current target; 0 without a target.
    float CharacterDiantance() const;

protected:
    void onStart() override;
    void onUpdate() override;

private:
    void JudgeEnemyOnlyTurn(CControler& hero, CControler& target);
    // False when the slot was empty and the judgement must start again.
    bool JudgeHeroTurn(CControler& hero, CControler& target);
    // The in-use mark on the hero's slot: on the challenge screen's row in the challenge mode, else the
    // view's; also for an empty slot.
    void ShowSlotInUse(int slot, bool challenge);
    // A hero turn that plays nothing (`why`: "empty_slot", "locked_skill") still counts as a round.
    void PassHeroTurn(const CControler& hero, const char* why);
    // The buffs a group skill brings: each kind once, the highest star's winning.
    static std::vector<BuffData> SkillBuffs(const SkillGroup& group, int index);
    // The hero's critical roll: the flag and the factor every hit of the attack takes.
    void RollHeroCritical(CControler& hero);
    // What a kill does for the hero: debuffs dropped, empower applied, the kill heal.
    void RewardKill(CControler& hero, CControler& dead);
    // What follows an enemy's death in the wave, by its kind and the game mode.
    void AfterEnemyDeath(CControler& dead);
    void JudgeEnemyTurn(CControler& hero, CControler& target);
    // The banner of an attack that will kill (the fighter shows it only before a boss).
    void PredictKill(CControler& attacker, CControler& victim, double attack, const std::string& skillName);
    void OpenDuel(bool resetBar);
    void LoadHeroModel();
    void PayKill();
    // Runs `action` after `seconds` of real time, unless the battle manager is gone by then or, with
    // `sameBattle`, a battle start or reset came in between.
    void Later(float seconds, bool sameBattle, std::function<void(BattleManager&)> action);

    bool _isUnderGroupBattle = false;
    bool _isUnderSingleBattle = false;
    bool _ImmChallengeBoss = false;
    int lastToward = 1;  // CControler::Toward::Left
    bool isCheckSpawnSnotlings = false;
    int NeedSpwanSnotlingsCount = 0;
    int spwanSnotlingsCounter = 0;
    double _lastSpawnTime = 0;  // real time; kept from one battle to the next
    std::string curPlayerGroupID_;
    int nextAttackFlag_ = 0;
    int ctlAtkCharacter = 1;
    bool isAttacking_ = false;
    bool canReborn_ = false;
    float _checkTargetTimer = 0;
    float battleDownTime = 0, checkEnemyDownTime = 0, checkOutBattleTime = 0;
    bool _isPauseBattle = false;
    int curBattleRoundCount_ = 0;
    bool isAtkCritical_ = false;
    float criticalRate_ = 1;
    std::unique_ptr<BattleJudgeData> curJudgeBattle_ = std::make_unique<BattleJudgeData>();
    std::string currentSpawnData_;
    BattleViewRef view_;
    int battleSerial_ = 0;
    int wins_ = 0, defeats_ = 0;  // counts battle starts and resets, so a late timer knows its battle
};
