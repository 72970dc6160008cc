/*
 * Runs a state's timeline from entry to end: Enter builds and starts one, StayBase advances it,
 * and its end goes to onSequenceEnd, where a state may switch the machine.
 */
#include "combat/fsm/CAnimaState.h"

#include "combat/fighter/CControler.h"

void CAnimaState::Enter(FSMCore& fsm) {
    FSMState::Enter(fsm);
    sequence = GetSequence(fsm.customData());
    // Must come before PlaySequence, which copies the events added so far into the list that Tick
    // walks.
    sequence->InitSequence();
    sequence->PlaySequence();
}

std::shared_ptr<Sequence> CAnimaState::GetSequence(CControler*) {
    return std::make_shared<Sequence>();
}

bool CAnimaState::StayBase(FSMCore& fsm, float timeHeap) {
    FSMState::Stay(fsm, timeHeap);
    if (!sequence) return true;
    // Held here: a callback may re-enter this state, which replaces the member's timeline.
    const std::shared_ptr<Sequence> playing = sequence;
    playing->Tick(timeHeap);
    const CControler* fighter = playing->customData();
    if (fighter && fighter->isDestroyPending()) return false;
    if (playing->isEnd()) {
        onSequenceEnd(fsm);
        fighter = fsm.customData();
        if (fighter && fighter->isDestroyPending()) return false;
    }
    // True does not mean that this state is still current: a callback or onSequenceEnd may have
    // switched.
    return true;
}

void CAnimaState::Stay(FSMCore& fsm, float timeHeap) {
    StayBase(fsm, timeHeap);
}

void CAnimaState::ForceEnd() {
    if (sequence) sequence->ForceEnd();
}

float CAnimaState::GetSequencePassTime() const {
    return sequence ? sequence->GetTimerCount() : 0;
}
