/*
 * Computes the shadow's colour: effect alpha 0.5 over graphic alpha 0.5 gives 0.25.
 */
#include "engine/ui/Shadow.h"

#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(Shadow)

Color Shadow::drawColor(float graphicAlpha) const {
    Color c = effectColor_;
    if (useGraphicAlpha_) c.a *= graphicAlpha;
    return c;
}

}  // namespace engine
