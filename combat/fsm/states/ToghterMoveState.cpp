/*
 * Runs a fighter towards its opponent, turning it on each tick, until the attacker of the turn is
 * close enough to start its skill. The sequence never ends, so the other fighter walks on until
 * something outside this state switches it.
 */
#include "combat/fsm/states/ToghterMoveState.h"

#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"

void ToghterMoveState::MoveSequence::InitSequence() {
    totalTime = CAnimaState::kNeverEnds;
    AddEvent(0, MoveAnima, "MoveAnima");
}

void ToghterMoveState::MoveSequence::MoveAnima(CControler* fighter) {
    if (fighter && fighter->animator) fighter->animator->setTrigger("any2run");
}

void ToghterMoveState::Stay(FSMCore& fsm, float timeHeap) {
    if (!StayBase(fsm, timeHeap)) return;
    CControler* fighter = fsm.customData();
    if (!fighter) return;
    BattleManager* battle = BattleManager::Instance();
    const CControler* other = battle->GetOther(fighter->isPlayer());
    // With no opponent the fighter stands still and stays in this state.
    if (!other || other->isDestroyPending()) return;
    const float ownZ = fighter->transform().position().z;
    // Equal positions give Left, whereas IdleState gives Right.
    fighter->SetToward(ownZ >= other->transform().position().z ? CControler::Toward::Left
                                                               : CControler::Toward::Right);
    const BattleManager::BattleJudgeData& judge = battle->curJudgeBattle();
    // Only the attacker of the turn measures the distance.
    if (judge.BattleTarget == fighter->isPlayer() && battle->CharacterDiantance() <= judge.BattleDistance) {
        // With a reach of 2, a distance of 2 starts the skill and 2.1 walks on. The return keeps
        // the fighter from taking one more step after the switch.
        fighter->SwitchState(fighter->GetCurSkillStateName());
        return;
    }
    const float speed = fighter->Status() ? fighter->Status()->MoveSpeed : 0;
    fighter->transform().translate(fighter->CForward() * (speed * timeHeap));
}
