/*
 * Plays the landing once, eases the body towards a point fixed on entry, and picks the next state
 * by whether any health is left.
 */
#include "combat/fsm/states/CommonFlyLandState.h"

#include <algorithm>

#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "combat/fsm/states/DeadState.h"
#include "combat/fsm/states/GetUpState.h"

namespace {
constexpr float kLandSlide = 2;
}

void CommonFlyLandState::LandSequence::InitSequence() {
    totalTime = 0.4f;
    AddEvent(0, Land, "Land");
}

void CommonFlyLandState::LandSequence::Land(CControler* fighter) {
    if (!fighter) return;
    if (fighter->rigi) fighter->rigi->velocity = {};
    fighter->TriggerAnima("any2float_land", 1);
}

void CommonFlyLandState::Enter(FSMCore& fsm) {
    CAnimaState::Enter(fsm);
    // Measured once, from the position and facing on entry: at z = 10 facing +z, the target is z =
    // 8.
    if (const CControler* fighter = fsm.customData())
        targetPos = fighter->transform().position() - fighter->CForward() * kLandSlide;
}

void CommonFlyLandState::Stay(FSMCore& fsm, float timeHeap) {
    if (!StayBase(fsm, timeHeap)) return;
    CControler* fighter = fsm.customData();
    if (!fighter) return;
    // Each tick covers a share of the distance left: 0.02 s gives 0.06, so the first step out of 2
    // is 0.12 and later ones shrink. The clamp keeps a tick longer than a third of a second from
    // overshooting.
    const float t = std::clamp(3 * timeHeap, 0.0f, 1.0f);
    fighter->transform().setPosition(engine::Vec3::lerp(fighter->transform().position(), targetPos, t));
}

void CommonFlyLandState::onSequenceEnd(FSMCore& fsm) {
    const CControler* fighter = fsm.customData();
    if (fighter && fighter->Status() && fighter->Status()->isDead())
        fsm.SwitchState<DeadState>();
    else
        fsm.SwitchState<GetUpState>();
}
