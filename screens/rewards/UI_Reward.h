// The reward box panel. Only the drawn reward record is reached through it so far; the panel itself
// comes with the reward box.
#pragma once

#include "core/config/RewardData.h"

class UI_Reward {
public:
    // The record lives with the lottery that draws it, so the configuration needs no screen.
    using RewardData = ::RewardData;
};
