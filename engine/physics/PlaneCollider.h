// Solid ground: an endless flat surface through `center`, facing along its object's up axis. Only the
// front side counts: rays from behind pass through, and bodies are held on the front.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class PlaneCollider : public Collider {
public:
    FIELDS_NONE(Collider)

    Vec3 normal() const;
    std::optional<RayContact> intersectRay(Vec3 origin, Vec3 direction, float maxDistance) const override;
    Vec3 boundsExtents() const override;
    float reach(Vec3 direction) const override;

private:
    // The last normal worked out, with the rotation it came from.
    mutable Quat normalFrom_{};
    mutable Vec3 normal_{};
    mutable bool normalKept_ = false;
};

}  // namespace engine
