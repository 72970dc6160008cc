/*
 * Registers the RectMask2D component, whose constructor sets the clipping role.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(RectMask2D)

}  // namespace engine
