/*
 * Pushes add up in three separate sums, because the physics step scales each differently before
 * clearing them; enabling and disabling the body adds it to that step and takes it out.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace engine {

REGISTER_COMPONENT(Rigidbody)

void Rigidbody::addForce(Vec3 force, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ += force;
            break;
        case ForceMode::Impulse:
            pendingImpulse_ += force;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange_ += force;
            break;
    }
}

float Rigidbody::effectiveMass() const {
    constexpr float kSmallest = 1e-7f;
    // A NaN, infinite, zero or negative mass gives 1e-7, so the step never divides by zero.
    return std::isfinite(mass) && mass > kSmallest ? mass : kSmallest;
}

void Rigidbody::onEnable() {
    world().system<PhysicsSystem>().add(*this);
}

void Rigidbody::onDisable() {
    if (auto* physics = world().findSystem<PhysicsSystem>()) physics->remove(*this);
}

}  // namespace engine
