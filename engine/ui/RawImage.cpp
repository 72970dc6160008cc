/*
 * Registers the RawImage component; its accessors are in the header.
 */
#include "engine/ui/RawImage.h"

#include "engine/resources/Resources.h"
#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(RawImage)

}  // namespace engine
