#include "engine/physics/PlaneCollider.h"

#include <limits>

#include "engine/base/SameBits.h"
#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(PlaneCollider)

Vec3 PlaneCollider::normal() const {
    const Quat q = transform().rotation();
    // Asked again for the same rotation (to the bit), the plane hands back what it found.
    if (!normalKept_ || !sameBits(q, normalFrom_)) {
        normalFrom_ = q;
        normal_ = (q * Vec3::up()).normalized();
        normalKept_ = true;
    }
    return normal_;
}

std::optional<Collider::RayContact> PlaneCollider::intersectRay(Vec3 origin, Vec3 direction,
                                                                float maxDistance) const {
    const Vec3 n = normal();
    const float facing = Vec3::dot(direction, n);
    if (facing > -1e-12f) return std::nullopt;  // parallel, or coming from behind
    const float t = Vec3::dot(worldCenter() - origin, n) / facing;
    if (t < 0 || t > maxDistance) return std::nullopt;
    return RayContact{t, n};
}

Vec3 PlaneCollider::boundsExtents() const {
    const float inf = std::numeric_limits<float>::infinity();
    return {inf, inf, inf};
}

float PlaneCollider::reach(Vec3) const {
    return 0;
}

}  // namespace engine
