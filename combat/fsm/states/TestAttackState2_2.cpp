/*
 * Launches the opponent at frame 3, sends it into a knock-back flight at frame 15, and deals the
 * damage at frame 18 before going idle.
 */
#include "combat/fsm/states/TestAttackState2_2.h"

#include "combat/fighter/CControler.h"
#include "combat/fsm/states/PrototypeAttack.h"

using prototype_attack::at;
using prototype_attack::kBlood;

void TestAttackState2_2::AttackSequence::InitSequence() {
    // The length and both hits go through at(), so their order holds when the prototype speed
    // changes.
    totalTime = at(18);
    AddEvent(0, PlayAttack, "PlayAttack");
    AddEvent(at(3), OtherHit, "OtherHit");
    AddEvent(at(15), Freeze, "Freeze");
}

void TestAttackState2_2::AttackSequence::PlayAttack(CControler* fighter) {
    if (fighter) fighter->TriggerAnima(fighter->GetCurSkillAnimation(), 1);
}

void TestAttackState2_2::AttackSequence::OtherHit(CControler* fighter) {
    if (!fighter) return;
    fighter->DoCameraShake();
    fighter->OtherFloat("5,2", true);
}

void TestAttackState2_2::AttackSequence::Freeze(CControler* fighter) {
    if (fighter) fighter->OtherFly("CommonFly1State", 5, 0.5f, true);
}

void TestAttackState2_2::onSequenceEnd(FSMCore& fsm) {
    prototype_attack::damageThenIdle(fsm);
}
