/*
 * Static shortcuts that look up the physics system of the current world on each call, so gravity
 * and hits belong to whichever world is current then.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsSystem.h"

namespace engine {

Vec3 Physics::gravity() {
    return World::current().system<PhysicsSystem>().gravity();
}
void Physics::setGravity(Vec3 gravity) {
    World::current().system<PhysicsSystem>().setGravity(gravity);
}

std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask) {
    return World::current().system<PhysicsSystem>().raycast(origin, direction, maxDistance, layerMask);
}

}  // namespace engine
