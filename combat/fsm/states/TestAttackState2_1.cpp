/*
 * Plays the first stroke, makes the opponent stagger, deals damage at the end and passes on to the
 * second stroke, which deals its own.
 */
#include "combat/fsm/states/TestAttackState2_1.h"

#include "combat/fighter/CControler.h"
#include "combat/fsm/states/PrototypeAttack.h"
#include "combat/fsm/states/TestAttackState2_2.h"

using prototype_attack::at;
using prototype_attack::kBlood;

void TestAttackState2_1::AttackSequence::InitSequence() {
    // Fixed, while the hit below follows the prototype speed: changing that speed moves only the
    // hit.
    totalTime = 0.3f;
    AddEvent(0, sdfashfj, "sdfashfj");
    AddEvent(at(3), OtherHit, "OtherHit");
}

void TestAttackState2_1::AttackSequence::sdfashfj(CControler* fighter) {
    if (fighter) fighter->TriggerAnima(fighter->GetCurSkillAnimation(), 1);
}

void TestAttackState2_1::AttackSequence::OtherHit(CControler* fighter) {
    if (!fighter) return;
    fighter->OtherEffect(kBlood, true, 1, false);
    fighter->OtherHit("CommonHit1State", 0);
}

void TestAttackState2_1::onSequenceEnd(FSMCore& fsm) {
    if (CControler* fighter = fsm.customData()) {
        fighter->DoDamageToOther(true);
        // An attacker awaiting destruction does not begin the second stroke.
        if (fighter->isDestroyPending()) return;
    }
    fsm.SwitchState<TestAttackState2_2>();
}
