// Knock-back flight 1: the "Fly_1_loop" clip.
#pragma once

#include "combat/fsm/states/CommonFlyState.h"

class CommonFly1State : public CommonFlyState {
public:
    FSM_STATE_NAME(CommonFly1State)
    CommonFly1State() : CommonFlyState("Fly_1_loop") {}
};
