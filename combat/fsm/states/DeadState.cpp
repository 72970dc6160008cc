/*
 * Lays the body down, stops physics from driving it, then fades an enemy out and destroys it. The
 * sequence never ends by itself, so removal depends on the ticks in Stay.
 */
#include "combat/fsm/states/DeadState.h"

#include <algorithm>

#include "combat/fighter/CControler.h"
#include "combat/trace/CombatTrace.h"

void DeadState::DeadSequence::InitSequence() {
    totalTime = CAnimaState::kNeverEnds;
    AddEvent(0, Dead, "Dead");
}

void DeadState::DeadSequence::Dead(CControler* fighter) {
    if (!fighter) return;
    fighter->CrossFade("Lie_loop", 0, 1);
    if (fighter->rigi) fighter->rigi->isKinematic = true;
}

void DeadState::Enter(FSMCore& fsm) {
    CAnimaState::Enter(fsm);
    lerp = 0;
}

void DeadState::Stay(FSMCore& fsm, float timeHeap) {
    if (!StayBase(fsm, timeHeap)) return;
    CControler* fighter = fsm.customData();
    if (!fighter || fighter->isPlayer()) return;
    // At speed 0.5, one second gives lerp 0.5 and alpha 0.5; two seconds give 1, and the body
    // goes.
    lerp += speed * timeHeap;
    fighter->SetAlpha(std::clamp(1 - lerp, 0.0f, 1.0f));
    if (lerp >= 1) {
        CombatTrace::Add(CombatTrace::Kind::Death, fighter->gameObject().name(), "removed");
        fighter->world().destroy(&fighter->gameObject());
    }
}
