/*
 * Runs the fighter to its opponent for as long as MoveToOther says, then starts the current
 * skill's state by name.
 */
#include "combat/fsm/states/MoveState.h"

#include "combat/fighter/CControler.h"

void MoveState::MoveSequence::InitSequence() {
    totalTime = CAnimaState::kNeverEnds;
    AddEvent(
        0, [this](CControler* f) { MoveTo(f); }, "MoveTo");
}

void MoveState::MoveSequence::MoveTo(CControler* fighter) {
    if (!fighter) return;
    // Replaces kNeverEnds with the real length; a move of 0.05 s skips the run animation.
    totalTime = fighter->MoveToOther();
    if (totalTime > 0.1f && fighter->animator) fighter->animator->setTrigger("any2run");
}

void MoveState::onSequenceEnd(FSMCore& fsm) {
    if (CControler* fighter = fsm.customData()) fighter->SwitchState(fighter->GetCurSkillStateName());
}
