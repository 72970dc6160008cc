/*
 * Registers Outline and mirrors its effect distance across both axes to get the offsets.
 */
#include "engine/ui/Outline.h"

#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(Outline)

std::array<Vec2, 4> Outline::offsets() const {
    const Vec2 d = effectDistance();
    return {Vec2{d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, d.y}, Vec2{-d.x, -d.y}};
}

}  // namespace engine
