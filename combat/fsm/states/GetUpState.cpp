/*
 * Plays the get-up animation once and returns to idle when the fixed 2 s are over, whatever the
 * animation's own length.
 */
#include "combat/fsm/states/GetUpState.h"

#include "combat/fighter/CControler.h"
#include "combat/fsm/states/IdleState.h"

void GetUpState::GetUpSequence::InitSequence() {
    totalTime = 2;
    AddEvent(0, GetUp, "GetUp");
}

void GetUpState::GetUpSequence::GetUp(CControler* fighter) {
    if (fighter) fighter->TriggerAnima("any2get_up", 1);
}

void GetUpState::onSequenceEnd(FSMCore& fsm) {
    fsm.SwitchState<IdleState>();
}
