/*
 * Triggers the dying animation and gives it one second before DeadState takes over with the lying
 * loop.
 */
#include "combat/fsm/states/Hit2DieStete.h"

#include "combat/fighter/CControler.h"
#include "combat/fsm/states/DeadState.h"

void Hit2DieStete::MySequence::InitSequence() {
    totalTime = 1;
    AddEvent(0, Dead, "Dead");
}

void Hit2DieStete::MySequence::Dead(CControler* fighter) {
    if (fighter) fighter->TriggerAnima("any2die", 1);
}

void Hit2DieStete::onSequenceEnd(FSMCore& fsm) {
    fsm.SwitchState<DeadState>();
}
