// Knock-back flight 2: the "Fly_2_loop" clip.
#pragma once

#include "combat/fsm/states/CommonFlyState.h"

class CommonFly2State : public CommonFlyState {
public:
    FSM_STATE_NAME(CommonFly2State)
    CommonFly2State() : CommonFlyState("Fly_2_loop") {}
};
