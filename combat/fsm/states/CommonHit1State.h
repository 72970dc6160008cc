// Hit reaction 1: the "Hurt1" clip and a slide back.
#pragma once

#include "combat/fsm/states/CommonHitState.h"

class CommonHit1State : public CommonHitState {
public:
    FSM_STATE_NAME(CommonHit1State)
    CommonHit1State() : CommonHitState("Hurt1", "OnHit", 2) {}
};
