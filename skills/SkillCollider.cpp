/*
 * Registers the marker component with the engine; it adds no behaviour.
 */
#include "skills/SkillCollider.h"

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(SkillCollider)
