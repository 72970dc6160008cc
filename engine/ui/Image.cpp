/*
 * Registers the Image component; its accessors are inline in the header.
 */
#include "engine/ui/Image.h"

#include "engine/resources/Resources.h"
#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(Image)

}  // namespace engine
