/*
 * Registers the vertical group; the layout work is in its base.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(VerticalLayoutGroup)

}  // namespace engine
