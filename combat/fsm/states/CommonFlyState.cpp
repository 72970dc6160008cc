/*
 * Keeps a fighter in its flight clip for the time it reports, then chooses between landing and
 * quick recovery.
 */
#include "combat/fsm/states/CommonFlyState.h"

#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "combat/fsm/states/CommonFlyLandState.h"
#include "combat/fsm/states/QuickGetUpState.h"

void CommonFlyState::FlySequence::InitSequence() {
    AddEvent(
        0, [this](CControler* f) { Fly(f); }, "Fly");
}

void CommonFlyState::FlySequence::Fly(CControler* fighter) {
    if (!fighter) return;
    // Set by the event at 0 during the first tick, before Tick tests for the end. Without a
    // fighter the length stays 0 and the flight ends in that same tick.
    totalTime = fighter->FlyTime();
    fighter->CrossFade(clip_, 0, 1);
}

std::shared_ptr<Sequence> CommonFlyState::GetSequence(CControler* customData) {
    auto s = std::make_shared<FlySequence>(clip_);
    s->SetCustomData(customData);
    return s;
}

void CommonFlyState::onSequenceEnd(FSMCore& fsm) {
    const CControler* fighter = fsm.customData();
    const bool dead = fighter && fighter->Status() && fighter->Status()->isDead();
    // The dead land even when quick recovery is on.
    if (dead || !fighter || !fighter->QuickGetup())
        fsm.SwitchState<CommonFlyLandState>();
    else
        fsm.SwitchState<QuickGetUpState>();
}
