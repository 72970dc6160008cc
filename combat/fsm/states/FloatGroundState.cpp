/*
 * Plays the landing, then the lying loop, and lets the end of the 0.5 s sequence choose the next
 * state from the fighter's status.
 */
#include "combat/fsm/states/FloatGroundState.h"

#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "combat/fsm/states/DeadState.h"
#include "combat/fsm/states/GetUpState.h"

void FloatGroundState::FloatGroundSequence::InitSequence() {
    totalTime = 0.5f;
    AddEvent(0, Land, "Land");
    // Due at the same moment as the end of the sequence.
    AddEvent(0.5f, Lie, "Lie");
}

void FloatGroundState::FloatGroundSequence::Land(CControler* fighter) {
    if (fighter) fighter->TriggerAnima("any2fly_land", 1);
}

void FloatGroundState::FloatGroundSequence::Lie(CControler* fighter) {
    if (fighter) fighter->CrossFade("Lie_loop", 0, 1);
}

void FloatGroundState::onSequenceEnd(FSMCore& fsm) {
    const CControler* fighter = fsm.customData();
    // A fighter without a status counts as alive and gets up.
    if (fighter && fighter->Status() && fighter->Status()->isDead())
        fsm.SwitchState<DeadState>();
    else
        fsm.SwitchState<GetUpState>();
}
