/*
 * Registers the component type; no layout code of its own stands here.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(HorizontalLayoutGroup)

}  // namespace engine
