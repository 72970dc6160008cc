// A body the physics step moves: gravity, velocity and pushes, held on solid ground by the colliders of
// the scenery. A kinematic body is left where game code puts it. Bodies do not turn (no rotation
// dynamics); the rotation flags of `constraints` are kept for the code that reads them.
#pragma once

#include "engine/base/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody : public Component {
public:
    float mass = 1;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    FIELDS(Component, mass, useGravity, isKinematic, constraints)

    // World units per second; read and written at any time, applied by the fixed step.
    Vec3 velocity{};

    // Queued until the next fixed step; ignored on a kinematic body.
    void addForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // The mass used by the step: at least a tiny positive amount, whatever a template says.
    float effectiveMass() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsSystem;
    Vec3 pendingForce_{};
    Vec3 pendingImpulse_{};
    Vec3 pendingVelocityChange_{};
};

}  // namespace engine
