/*
 * Plays the fall and polls the vertical velocity each tick, because a fall has no fixed length and
 * the sequence never ends by itself.
 */
#include "combat/fsm/states/FloatDownState.h"

#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "combat/fsm/states/FloatGroundState.h"
#include "combat/fsm/states/QuickGetUpState.h"

void FloatDownState::FloatDownSequence::InitSequence() {
    AddEvent(
        0, [this](CControler* f) { FloatDown(f); }, "FloatDown");
}

void FloatDownState::FloatDownSequence::FloatDown(CControler* fighter) {
    totalTime = CAnimaState::kNeverEnds;
    if (fighter) fighter->TriggerAnima("any2float_down", 1);
}

void FloatDownState::Stay(FSMCore& fsm, float timeHeap) {
    if (!StayBase(fsm, timeHeap)) return;
    const CControler* fighter = fsm.customData();
    // A velocity of -3 is still falling; 0 or more counts as landed.
    if (!fighter || !fighter->rigi || fighter->rigi->velocity.y < 0) return;
    const bool dead = fighter->Status() && fighter->Status()->isDead();
    // Death is tested first, so a dead fighter is never asked for the quick recovery.
    if (dead || !fighter->QuickGetup())
        fsm.SwitchState<FloatGroundState>();
    else
        fsm.SwitchState<QuickGetUpState>();
}
