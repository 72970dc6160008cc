/*
 * Plays the recovery for 13 frames at normal speed, then goes idle.
 */
#include "combat/fsm/states/QuickGetUpState.h"

#include "combat/fighter/CControler.h"
#include "combat/fsm/states/IdleState.h"
#include "core/Utils.h"

void QuickGetUpState::GetUpSequence::InitSequence() {
    totalTime = Utils::Frame2Second(13, 1);
    AddEvent(0, GetUp, "GetUp");
}

void QuickGetUpState::GetUpSequence::GetUp(CControler* fighter) {
    if (fighter) fighter->TriggerAnima("any2ukemi", 1);
}

void QuickGetUpState::onSequenceEnd(FSMCore& fsm) {
    // Done before the switch, while this state is still current; a missing fighter skips it but
    // still goes idle.
    if (CControler* fighter = fsm.customData()) fighter->SetAnimateMotion("Idle");
    fsm.SwitchState<IdleState>();
}
