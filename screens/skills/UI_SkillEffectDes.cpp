/*
 * Registers the marker component with the engine; it adds no behaviour.
 */
#include "screens/skills/UI_SkillEffectDes.h"

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(UI_SkillEffectDes)
