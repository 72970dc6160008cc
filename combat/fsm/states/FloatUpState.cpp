/*
 * Plays the rise with no time limit and watches the vertical velocity, which alone ends the state.
 */
#include "combat/fsm/states/FloatUpState.h"

#include "combat/fighter/CControler.h"
#include "combat/fsm/states/FloatTopState.h"

void FloatUpState::FloatUpSequence::InitSequence() {
    AddEvent(
        0, [this](CControler* f) { FloatUp(f); }, "FloatUp");
}

void FloatUpState::FloatUpSequence::FloatUp(CControler* fighter) {
    totalTime = CAnimaState::kNeverEnds;
    if (fighter) fighter->TriggerAnima("any2float_up", 1);
}

void FloatUpState::Stay(FSMCore& fsm, float timeHeap) {
    if (!StayBase(fsm, timeHeap)) return;
    const CControler* fighter = fsm.customData();
    // A velocity of 2 keeps rising; 0 or less is the top. Without a body the state stays.
    if (fighter && fighter->rigi && fighter->rigi->velocity.y <= 0) fsm.SwitchState<FloatTopState>();
}
