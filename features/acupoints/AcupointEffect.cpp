/*
 * Registers the orb component, whose flight comes from its base class.
 */
#include "features/acupoints/AcupointEffect.h"

#include "engine/scene/Registry.h"

REGISTER_COMPONENT(AcupointEffect)
