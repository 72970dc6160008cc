#include "core/DayRewardManager.h"

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(DayRewardManager)
