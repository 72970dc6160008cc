// Hit reaction 2: the "Hurt2" clip and a slide back.
#pragma once

#include "combat/fsm/states/CommonHitState.h"

class CommonHit2State : public CommonHitState {
public:
    FSM_STATE_NAME(CommonHit2State)
    CommonHit2State() : CommonHitState("Hurt2", "PlayHit", 3) {}
};
