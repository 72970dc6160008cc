// The physics of one world: each fixed step applies queued pushes and gravity to every dynamic body,
// moves it (semi-implicit Euler), and holds it on the solid colliders of the scenery: a body that
// reaches a surface stops there, without sinking or bouncing. Ray casts test every enabled collider.
#pragma once

#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace engine {

class Collider;
class PlaneCollider;
class Rigidbody;

class PhysicsSystem : public System {
public:
    static constexpr Vec3 kDefaultGravity{0, -9.81f, 0};

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 g) { gravity_ = g; }

    void fixedStep(World& world, float dt) override;
    // Which collider moves with which body may have changed (an object at or above a collider moved in
    // the tree, or it or one of its components is going): sorted again at the next step.
    void hierarchyChanged(World& world, SceneObject& object) override;

    // The nearest collider on a layer of the mask that the ray enters within maxDistance.
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask) const;

    // Enabled colliders and bodies register themselves.
    void add(Collider& c);
    void remove(Collider& c);
    void add(Rigidbody& b);
    void remove(Rigidbody& b);

private:
    // A solid collider of the fixed scenery, with what the step reads of it: nothing moves it within a
    // step, so its place is read once.
    struct Scenery {
        Collider* collider;
        const PlaneCollider*
            plane;  // an endless plane; otherwise a box or capsule taken as its world-axis box
        Vec3 center;
        Vec3 extents;  // the world-axis box's half sizes (not for a plane)
        Vec3 normal;   // the plane's
    };
    // A registered body and the registered colliders that move with it, in the order they registered.
    struct Mover {
        Ref<Rigidbody> body;
        std::vector<Ref<Collider>> shapes;
    };
    // Which registered colliders are fixed scenery and which move with which body. Kept from step to step
    // until a collider or a body registers or leaves, or the tree changes (an object moves to another
    // parent, turns on or off, or is destroyed, or a component is destroyed): only these change which
    // body a collider finds above it. Whether a collider takes part (a trigger, turned off, going) is
    // asked at every step.
    struct Sorted {
        std::vector<std::pair<Ref<Collider>, const PlaneCollider*>> scenery;
        std::vector<Mover> movers;  // every registered body, in the order they registered
        bool valid = false;
    };
    void sort();
    void stepBody(Rigidbody& body, float dt, const std::vector<Ref<Collider>>& shapes);
    // Pushes the body out of the fixed scenery it entered since `previousPosition` and takes away its
    // speed into the surfaces it touches.
    void resolveContacts(Rigidbody& body, Vec3 previousPosition, const std::vector<Ref<Collider>>& shapes);

    Sorted sorted_;
    std::vector<Scenery> scenery_;  // the solid scenery of the step under way
    // A solid shape of the body under way, with what its contact pass reads of it.
    struct Shape {
        const Collider* collider;
        Vec3 extents;     // its world-axis box's half sizes
        Vec3 center;      // its place, as read after the push numbered `placedAt`
        size_t placedAt;  // (none yet: all bits set)
    };
    std::vector<Shape> own_;
    std::vector<Vec3> planeNormals_;  // of the planes among the scenery, in its order
    std::vector<float> reaches_;      // how far each shape reaches along them, shape by shape
    Vec3 gravity_ = kDefaultGravity;
    std::vector<Ref<Collider>> colliders_;
    std::vector<Ref<Rigidbody>> bodies_;
};

}  // namespace engine
