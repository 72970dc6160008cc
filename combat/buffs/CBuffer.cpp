#include "combat/buffs/CBuffer.h"

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(CBuffer)
