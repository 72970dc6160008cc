#include "screens/hud/UI_LevelBar.h"

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(UI_LevelBar)
