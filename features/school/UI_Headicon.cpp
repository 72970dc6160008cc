/*
 * Registers the head icon component, which adds no behaviour of its own.
 */
#include "features/school/UI_Headicon.h"

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(UI_Headicon)
