/*
 * Registers the Mask component, whose behaviour is all in its header.
 */
#include "engine/ui/Mask.h"

#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(Mask)

}  // namespace engine
