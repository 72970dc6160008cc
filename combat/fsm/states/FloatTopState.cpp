/*
 * Plays the top of the arc for a fixed 0.1 s, then hands over to the fall without looking at the
 * velocity.
 */
#include "combat/fsm/states/FloatTopState.h"

#include "combat/fighter/CControler.h"
#include "combat/fsm/states/FloatDownState.h"

void FloatTopState::FloatTopSequence::InitSequence() {
    totalTime = 0.1f;
    AddEvent(0, FloatTop, "FloatTop");
}

void FloatTopState::FloatTopSequence::FloatTop(CControler* fighter) {
    if (fighter) fighter->TriggerAnima("any2float_top", 1);
}

void FloatTopState::onSequenceEnd(FSMCore& fsm) {
    fsm.SwitchState<FloatDownState>();
}
