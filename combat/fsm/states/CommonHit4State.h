// Hit reaction 4: the "Hurt4" clip and a slide back.
#pragma once

#include "combat/fsm/states/CommonHitState.h"

class CommonHit4State : public CommonHitState {
public:
    FSM_STATE_NAME(CommonHit4State)
    CommonHit4State() : CommonHitState("Hurt4", "PlayHit", 3) {}
};
