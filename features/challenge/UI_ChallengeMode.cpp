#include "features/challenge/UI_ChallengeMode.h"

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(UI_ChallengeMode)
