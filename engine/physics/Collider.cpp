/*
 * Holds what the shapes share: finding their body, placing the centre in the world, and being
 * registered with the physics system while enabled.
 */
#include "engine/physics/Collider.h"

#include <cmath>

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().getComponentInParent<Rigidbody>();
}

Vec3 Collider::worldCenter() const {
    return transform().transformPoint(center);
}

Vec3 Collider::contactBounds(std::span<const Vec3> directions, float* reaches) const {
    const Vec3 extents = boundsExtents();
    // Works for any shape through its own reach(); box and capsule override this to check their
    // kept values once for all directions.
    for (size_t i = 0; i < directions.size(); ++i) reaches[i] = reach(directions[i]);
    return extents;
}

Vec3 Collider::absoluteScale() const {
    const Vec3 s = transform().lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

void Collider::onEnable() {
    world().system<PhysicsSystem>().add(*this);
}

void Collider::onDisable() {
    // Without a physics system there is nothing to leave.
    if (auto* physics = world().findSystem<PhysicsSystem>()) physics->remove(*this);
}

}  // namespace engine
