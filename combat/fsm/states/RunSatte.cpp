/*
 * Moves the fighter along its facing on each tick until its run time is over, then goes idle. The
 * sequence takes its length from the fighter when its first event runs.
 */
#include "combat/fsm/states/RunSatte.h"

#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "combat/fsm/states/IdleState.h"

void RunSatte::RunSequence::InitSequence() {
    totalTime = CAnimaState::kNeverEnds;
    AddEvent(
        0, [this](CControler* f) { RunTo(f); }, "RunTo");
}

void RunSatte::RunSequence::RunTo(CControler* fighter) {
    if (!fighter) return;
    totalTime = fighter->curRunTime();
    if (totalTime > 0.1f && fighter->animator) fighter->animator->setTrigger("any2run");
}

void RunSatte::Stay(FSMCore& fsm, float timeHeap) {
    if (!StayBase(fsm, timeHeap)) return;
    CControler* fighter = fsm.customData();
    if (!fighter) return;
    const float speed = fighter->Status() ? fighter->Status()->MoveSpeed : 0;
    // Speed 4 and a tick of 0.02 s give a step of 0.08; without a status the step is zero.
    fighter->transform().translate(fighter->CForward() * (speed * timeHeap));
}

void RunSatte::onSequenceEnd(FSMCore& fsm) {
    fsm.SwitchState<IdleState>();
}
