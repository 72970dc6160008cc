// A capsule around `center`: a cylinder of `radius` capped by two half spheres, `height` long in all
// along its local axis `direction` (0 = x, 1 = y, 2 = z), turned and scaled with its object.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;
    FIELDS(Collider, radius, height, direction)

    std::optional<RayContact> intersectRay(Vec3 origin, Vec3 dir, float maxDistance) const override;
    Vec3 boundsExtents() const override;
    float reach(Vec3 dir) const override;
    Vec3 contactBounds(std::span<const Vec3> directions, float* reaches) const override;

private:
    struct WorldShape {
        Vec3 axis;        // unit
        float halfSpine;  // half the length of the straight part
        float radius;
    };
    // The last shape worked out, with what is worked out of it and the rotation, scale and settings it
    // came from.
    struct Shape {
        Quat rotation;
        Vec3 scale;
        float radius, height;
        int direction;
        WorldShape shape;
        Vec3 extents;  // of the world-axis box
        // The last direction asked for, and how far the capsule reaches along it.
        bool reachKept;
        Vec3 reachAlong;
        float reach;
    };
    // Worked out again only for another rotation, scale or settings (to the bit).
    const Shape& worldShape() const;
    // Along a unit direction, from the shape just worked out.
    float reachOfShape(Vec3 dir) const;
    mutable Shape shape_{};
    mutable bool shapeKept_ = false;
};

}  // namespace engine
