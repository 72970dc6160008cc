/*
 * Plays the current skill's animation, sends the opponent flying two prototype frames later, and
 * deals the damage when the sequence ends. The reaction thus starts from an event, and the damage
 * from the state.
 */
#include "combat/fsm/states/TestAttackState1.h"

#include "combat/fighter/CControler.h"
#include "combat/fsm/states/PrototypeAttack.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/time/Time.h"

using prototype_attack::at;
using prototype_attack::kBlood;

void TestAttackState1::Attack1Sequence::InitSequence() {
    totalTime = 1;
    AddEvent(0, PlayAttack, "PlayAttack");
    // Scaled by the prototype speed, unlike the fixed length of 1 s above.
    AddEvent(at(2), OtherHit, "OtherHit");
}

void TestAttackState1::Attack1Sequence::PlayAttack(CControler* fighter) {
    if (fighter && fighter->animator) fighter->animator->setTrigger(fighter->GetCurSkillAnimation());
}

void TestAttackState1::Attack1Sequence::OtherHit(CControler* fighter) {
    if (!fighter) return;
    fighter->OtherEffect(kBlood, true, 1, false);
    fighter->OtherFly("CommonFly1State", 4.5f, 1.5f, true);
}

void TestAttackState1::Attack1Sequence::Test(CControler*) {
    engine::Log::info("state time at " + engine::formatDoubleShortest(engine::Time::realtimeSinceStartup()));
}

void TestAttackState1::onSequenceEnd(FSMCore& fsm) {
    // Switches to idle unless the attacker is awaiting destruction after the damage.
    prototype_attack::damageThenIdle(fsm);
}
