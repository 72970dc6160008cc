/*
 * Plays a hurt clip for half a second while the body eases back to a point fixed on entry, then
 * goes to idle, or to Hit2DieStete when no health is left.
 */
#include "combat/fsm/states/CommonHitState.h"

#include <algorithm>

#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "combat/fsm/states/Hit2DieStete.h"
#include "combat/fsm/states/IdleState.h"

void CommonHitState::HitSequence::InitSequence() {
    totalTime = 0.5f;
    // The callback keeps its own copy of the clip name; handler_ is just the label shown in the
    // trace.
    AddEvent(
        0,
        [clip = clip_](CControler* f) {
            if (f) f->CrossFade(clip, 0, 1);
        },
        handler_);
}

std::shared_ptr<Sequence> CommonHitState::GetSequence(CControler* customData) {
    auto s = std::make_shared<HitSequence>(clip_, handler_);
    s->SetCustomData(customData);
    return s;
}

void CommonHitState::Enter(FSMCore& fsm) {
    CAnimaState::Enter(fsm);
    // The distance is read only here, so a later change does not move a running slide; a restart
    // measures again from where the body then stands.
    if (const CControler* fighter = fsm.customData())
        targetPos = fighter->transform().position() - fighter->CForward() * fighter->hitDistance();
}

void CommonHitState::Stay(FSMCore& fsm, float timeHeap) {
    if (!StayBase(fsm, timeHeap)) return;
    CControler* fighter = fsm.customData();
    if (!fighter) return;
    // At a rate of 3, a 0.02 s tick covers 0.06 of the distance left; the clamp at 1 keeps a long
    // tick from passing the target.
    const float t = std::clamp(slideRate_ * timeHeap, 0.0f, 1.0f);
    fighter->transform().setPosition(engine::Vec3::lerp(fighter->transform().position(), targetPos, t));
}

void CommonHitState::onSequenceEnd(FSMCore& fsm) {
    const CControler* fighter = fsm.customData();
    if (fighter && fighter->Status() && fighter->Status()->isDead())
        fsm.SwitchState<Hit2DieStete>();
    else
        fsm.SwitchState<IdleState>();
}
