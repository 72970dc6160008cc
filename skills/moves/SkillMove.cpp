/*
 * Ends a skill move by setting the motion its data asks for and then switching to the idle state.
 */
#include "skills/moves/SkillMove.h"

#include "combat/fighter/CControler.h"
#include "combat/fsm/states/IdleState.h"

void SkillMove::onSequenceEnd(FSMCore& fsm) {
    using End = SkillMoveData::EndMotion;
    const End end = moveData().endMotion;
    // None leaves the motion as the timeline set it, while Empty passes an empty name. Without a
    // fighter only this step is skipped.
    if (CControler* fighter = fsm.customData(); fighter && end != End::None)
        fighter->SetAnimateMotion(end == End::Idle ? "Idle" : "");
    fsm.SwitchState<IdleState>();
}
