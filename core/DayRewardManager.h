// The daily reset on network time. The game manager makes it at start-up (not in the demo mode).
#pragma once

#include "core/MonoSinglton.h"

class DayRewardManager : public MonoSinglton<DayRewardManager> {};
