// A box of `size` (local units) around `center`, turned and scaled with its object.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};
    FIELDS(Collider, size)

    std::optional<RayContact> intersectRay(Vec3 origin, Vec3 direction, float maxDistance) const override;
    Vec3 boundsExtents() const override;
    float reach(Vec3 direction) const override;
    Vec3 contactBounds(std::span<const Vec3> directions, float* reaches) const override;

private:
    // The box's unit axes in the world and its half size along each, with what is worked out of them,
    // and the rotation, scale and size they came from.
    struct Axes {
        Quat rotation;
        Vec3 scale;
        Vec3 size;
        Vec3 axes[3];
        float half[3];
        Vec3 extents;  // of the world-axis box
        // The last direction asked for, and how far the box reaches along it.
        bool reachKept;
        Vec3 reachAlong;
        float reach;
    };
    // Worked out again only for another rotation, scale or size (to the bit).
    const Axes& worldAxes() const;
    // Along a unit direction, from the axes just worked out.
    float reachOfAxes(Vec3 direction) const;
    mutable Axes axes_{};
    mutable bool axesKept_ = false;
};

}  // namespace engine
