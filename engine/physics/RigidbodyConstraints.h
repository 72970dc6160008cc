// Axes along which (or about which) the physics step may not move a rigid body. The values are bit
// flags and combine with |; saved settings and the fight's hit-stop use the numbers (114 keeps x fixed
// and stops all turning, 126 holds everything).
#pragma once

#include "engine/base/Json.h"
#include "engine/base/Math.h"

namespace engine {

NAMED_ENUM(RigidbodyConstraints, int, None = 0, FreezePositionX = 2, FreezePositionY = 4, FreezePositionZ = 8,
           FreezeRotationX = 16, FreezeRotationY = 32, FreezeRotationZ = 64, FreezePosition = 14,
           FreezeRotation = 112, FreezeAll = 126)

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) &
                                             static_cast<int>(RigidbodyConstraints::FreezeAll));
}
// Whether every flag of `flags` is set in `value`.
constexpr bool hasFlags(RigidbodyConstraints value, RigidbodyConstraints flags) {
    return (static_cast<int>(value) & static_cast<int>(flags)) == static_cast<int>(flags);
}
// Whether a number read from outside names only known flags.
constexpr bool isValidConstraints(int bits) {
    return (bits & ~static_cast<int>(RigidbodyConstraints::FreezeAll)) == 0;
}

// The vector with its components on frozen position axes set to 0.
constexpr Vec3 withoutFrozenAxes(Vec3 v, RigidbodyConstraints c) {
    return {hasFlags(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : v.x,
            hasFlags(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : v.y,
            hasFlags(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : v.z};
}

// Read as a number (any combination of the flags), a member name, or a list of member names.
void readJsonValue(const Json& j, RigidbodyConstraints& out, JsonReader& r);

}  // namespace engine
