// The shape of an object for ray casts and ground contact. `center` is in the object's local space.
// A trigger collider is found by ray casts but never blocks a body. Colliders on an object with a
// rigid body, or below one, move with that body; all others are fixed scenery. A body resting on
// scenery with friction is slowed along the surface in proportion to how hard it presses into it.
#pragma once

#include <optional>
#include <span>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center{};
    float friction = 0;  // of scenery: the share of the pressing speed taken from the sliding speed
    FIELDS(Component, isTrigger, center, friction)

    // The body this collider moves with, or null for fixed scenery.
    Rigidbody* attachedRigidbody() const;
    Vec3 worldCenter() const;

    struct RayContact {
        float distance;
        Vec3 normal;
    };
    // The first point where a ray from outside enters the shape, within maxDistance; a ray that starts
    // inside finds nothing. `direction` has unit length.
    virtual std::optional<RayContact> intersectRay(Vec3 origin, Vec3 direction, float maxDistance) const = 0;
    // Half the size of the world-axis box around the shape (infinite for planes).
    virtual Vec3 boundsExtents() const = 0;
    // How far the shape reaches from its world centre along a unit direction.
    virtual float reach(Vec3 direction) const = 0;
    // What a body's contact pass asks of its shape: the world-axis box's half sizes, and how far the
    // shape reaches along each of `directions` (into as many `reaches`), all from one look at how it is
    // turned and scaled.
    virtual Vec3 contactBounds(std::span<const Vec3> directions, float* reaches) const;

protected:
    void onEnable() override;
    void onDisable() override;
    // The object's scale along its own axes, sign dropped (a mirrored fighter keeps its size).
    Vec3 absoluteScale() const;
};

}  // namespace engine
