/*
 * Starts the rising loop and holds it for 0.1 s, so that FloatUpState does not test the vertical
 * velocity before then.
 */
#include "combat/fsm/states/FloatStartState.h"

#include "combat/fighter/CControler.h"
#include "combat/fsm/states/FloatUpState.h"

void FloatStartState::FloatSequence::InitSequence() {
    totalTime = 0.1f;
    AddEvent(0, FloatStart, "FloatStart");
}

void FloatStartState::FloatSequence::FloatStart(CControler* fighter) {
    if (fighter) fighter->CrossFade("Float_up_loop", 0, 1);
}

void FloatStartState::onSequenceEnd(FSMCore& fsm) {
    fsm.SwitchState<FloatUpState>();
}
