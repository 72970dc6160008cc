// Hit reaction 3: the "Hurt3" clip and a slide back.
#pragma once

#include "combat/fsm/states/CommonHitState.h"

class CommonHit3State : public CommonHitState {
public:
    FSM_STATE_NAME(CommonHit3State)
    CommonHit3State() : CommonHitState("Hurt3", "PlayHit", 3) {}
};
