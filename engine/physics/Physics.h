// Physics queries and settings of the current world.
#pragma once

#include <limits>
#include <optional>

#include "engine/physics/RaycastHit.h"

namespace engine {

struct Physics {
    // Every layer but "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);

    static Vec3 gravity();
    static void setGravity(Vec3 gravity);

    // The nearest hit along the ray; nothing for a zero direction or a negative distance.
    static std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction,
                                             float maxDistance = std::numeric_limits<float>::infinity(),
                                             int layerMask = kDefaultRaycastLayers);
};

}  // namespace engine
