// The three prototype attacks share one source: they are one experiment in three strokes.
#include "combat/fighter/CControler.h"
#include "combat/fsm/states/IdleState.h"
#include "combat/fsm/states/TestAttackState1.h"
#include "combat/fsm/states/TestAttackState2_1.h"
#include "combat/fsm/states/TestAttackState2_2.h"
#include "core/Utils.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/time/Time.h"

namespace {

// Holds the timing, hits and endings of the prototype attacks, with their helpers private to this
// source. TestAttackState1 stands by itself and ends in idle, while TestAttackState2_1 leads into
// TestAttackState2_2, which then ends in idle. In each, events in the sequence start the animation
// and the opponent's reaction, and the state deals the damage when the sequence ends.
constexpr const char* kBlood = "BloodExplosionSpikyAnimated,0,0.1,0";
// Reaches the events only through at(); lengths written in seconds do not follow it.
constexpr float kPrototypeSpeed = 0.33f;

float at(int frame) {
    return Utils::Frame2Second(frame, kPrototypeSpeed);
}

void damageThenIdle(FSMCore& fsm) {
    if (CControler* fighter = fsm.customData()) {
        fighter->DoDamageToOther(true);
        // The damage can leave the attacker awaiting destruction, and then no further state is
        // entered. A missing fighter skips the damage but still goes idle.
        if (fighter->isDestroyPending()) return;
    }
    fsm.SwitchState<IdleState>();
}

}  // namespace

void TestAttackState1::Attack1Sequence::InitSequence() {
    totalTime = 1;
    AddEvent(0, PlayAttack, "PlayAttack");
    AddEvent(at(2), OtherHit, "OtherHit");
}

void TestAttackState1::Attack1Sequence::PlayAttack(CControler* fighter) {
    // The trigger comes from the current skill, so the same state can play different animations.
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
    damageThenIdle(fsm);
}

void TestAttackState2_1::AttackSequence::InitSequence() {
    // Stays at 0.3 s whatever the prototype speed, while the hit at frame 3 moves with it.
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
        // Stops the chain here, so the second stroke is not started for an attacker on its way
        // out.
        if (fighter->isDestroyPending()) return;
    }
    fsm.SwitchState<TestAttackState2_2>();
}

void TestAttackState2_2::AttackSequence::InitSequence() {
    totalTime = at(18);
    AddEvent(0, PlayAttack, "PlayAttack");
    AddEvent(at(3), OtherHit, "OtherHit");
    // Frame 15 lies after the launch at 3 and before the end at 18, so the flight takes over from
    // the launch within this stroke.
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
    damageThenIdle(fsm);
}
