#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

float finiteOrZero(float v) {
    return std::isfinite(v) ? v : 0.0f;
}
Vec3 finiteOrZero(Vec3 v) {
    return {finiteOrZero(v.x), finiteOrZero(v.y), finiteOrZero(v.z)};
}

struct Push {
    Vec3 normal;  // unit, away from the scenery
    float depth;  // > 0
};

float component(Vec3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}
Vec3 unitAxis(int axis, float sign) {
    return {axis == 0 ? sign : 0.0f, axis == 1 ? sign : 0.0f, axis == 2 ? sign : 0.0f};
}

// A shape (centred at c, reaching `reach` along the normal) resting on an endless plane: only from the
// front side.
std::optional<Push> pushOutOfPlane(Vec3 n, Vec3 p0, Vec3 c, float reach, Vec3 moved) {
    const float gap = Vec3::dot(c - p0, n) - reach;
    if (gap >= 0) return std::nullopt;
    const bool wasInFront = Vec3::dot(c - moved - p0, n) >= 0 || Vec3::dot(c - p0, n) >= 0;
    if (!wasInFront) return std::nullopt;
    return Push{n, -gap};
}

// A shape against a fixed box or capsule, both taken as their world-axis boxes (centre and half sizes):
// out through the face it came in by, or the nearest face when it was already inside.
std::optional<Push> pushOutOfBounds(Vec3 sceneryCenter, Vec3 sceneryExtents, Vec3 shapeCenter,
                                    Vec3 shapeExtents, Vec3 moved) {
    // Apart along an axis: most pairs end here, so that is asked before anything else is worked out.
    if (std::fabs(shapeCenter.x - sceneryCenter.x) >= sceneryExtents.x + shapeExtents.x ||
        std::fabs(shapeCenter.y - sceneryCenter.y) >= sceneryExtents.y + shapeExtents.y ||
        std::fabs(shapeCenter.z - sceneryCenter.z) >= sceneryExtents.z + shapeExtents.z)
        return std::nullopt;
    const Vec3 reach = sceneryExtents + shapeExtents;
    const Vec3 rel = shapeCenter - sceneryCenter;
    const Vec3 before = rel - moved;
    // Back out through a face it came in by; of several, the shallowest, so that sliding along the top
    // of a row of boxes does not catch on the seams.
    std::optional<Push> best;
    for (int axis = 0; axis < 3; ++axis) {
        const float r = component(reach, axis), b = component(before, axis);
        if (std::fabs(b) < r - 1e-6f) continue;
        const float side = b < 0 ? -1.0f : 1.0f;
        const float depth = r - side * component(rel, axis);
        if (!best || depth < best->depth) best = Push{unitAxis(axis, side), depth};
    }
    if (best) return best;
    // Already inside before this step: the nearest face.
    for (int axis = 0; axis < 3; ++axis) {
        const float p = component(rel, axis);
        const float depth = component(reach, axis) - std::fabs(p);
        if (!best || depth < best->depth) best = Push{unitAxis(axis, p < 0 ? -1.0f : 1.0f), depth};
    }
    return best;
}

}  // namespace

void PhysicsSystem::add(Collider& c) {
    sorted_.valid = false;
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) colliders_.emplace_back(&c);
}
void PhysicsSystem::remove(Collider& c) {
    sorted_.valid = false;
    std::erase_if(colliders_, [&](const Ref<Collider>& r) { return !r || r.get() == &c; });
}
void PhysicsSystem::add(Rigidbody& b) {
    sorted_.valid = false;
    if (std::find(bodies_.begin(), bodies_.end(), &b) == bodies_.end()) bodies_.emplace_back(&b);
}
void PhysicsSystem::remove(Rigidbody& b) {
    sorted_.valid = false;
    std::erase_if(bodies_, [&](const Ref<Rigidbody>& r) { return !r || r.get() == &b; });
}

void PhysicsSystem::hierarchyChanged(World&, SceneObject& object) {
    if (!sorted_.valid) return;
    // A collider looks for its body on its own object and above: only a change there can change it.
    for (const auto& ref : colliders_)
        if (const Collider* c = ref.get())
            for (const SceneObject* o = &c->gameObject(); o; o = o->parent())
                if (o == &object) {
                    sorted_.valid = false;
                    return;
                }
}

void PhysicsSystem::sort() {
    sorted_.scenery.clear();
    sorted_.movers.resize(bodies_.size());
    for (size_t i = 0; i < bodies_.size(); ++i) {
        sorted_.movers[i].body = bodies_[i];
        sorted_.movers[i].shapes.clear();
    }
    for (const auto& ref : colliders_) {
        Collider* c = ref.get();
        if (!c) continue;
        if (Rigidbody* attached = c->attachedRigidbody()) {
            // A body that is not registered (turned off) is not stepped, and its shapes are not scenery.
            for (Mover& mover : sorted_.movers)
                if (mover.body.get() == attached) {
                    mover.shapes.push_back(ref);
                    break;
                }
        } else {
            sorted_.scenery.emplace_back(ref, dynamic_cast<const PlaneCollider*>(c));
        }
    }
    sorted_.valid = true;
}

namespace {
bool takesPart(const Collider* c) {
    return c && !c->isDestroyPending() && !c->isTrigger && c->isActiveAndEnabled();
}
}  // namespace

void PhysicsSystem::fixedStep(World&, float dt) {
    // Who is scenery and which shapes move with which body does not change within a step, and seldom
    // between steps: the colliders are sorted once and kept, so that a step costs bodies times scenery,
    // not bodies times every collider.
    if (!sorted_.valid) sort();
    scenery_.clear();
    planeNormals_.clear();
    for (const auto& [ref, plane] : sorted_.scenery) {
        Collider* c = ref.get();
        if (!takesPart(c)) continue;
        if (plane) {
            scenery_.push_back({c, plane, plane->worldCenter(), {}, plane->normal()});
            planeNormals_.push_back(scenery_.back().normal);
        } else {
            scenery_.push_back({c, nullptr, c->worldCenter(), c->boundsExtents(), {}});
        }
    }
    // The bodies as they were when the step began: one that registers during the step waits for the
    // next, and sorting again waits too.
    for (const Mover& mover : sorted_.movers)
        if (Rigidbody* body = mover.body.get();
            body && !body->isDestroyPending() && body->isActiveAndEnabled())
            stepBody(*body, dt, mover.shapes);
}

void PhysicsSystem::stepBody(Rigidbody& body, float dt, const std::vector<Ref<Collider>>& shapes) {
    const Vec3 force = body.pendingForce_, impulse = body.pendingImpulse_,
               change = body.pendingVelocityChange_;
    body.pendingForce_ = body.pendingImpulse_ = body.pendingVelocityChange_ = Vec3{};
    if (body.isKinematic) return;

    const float mass = body.effectiveMass();
    Vec3 v = finiteOrZero(body.velocity) + force * (dt / mass) + impulse / mass + change;
    if (body.useGravity) v += gravity_ * dt;
    v = withoutFrozenAxes(finiteOrZero(v), body.constraints);
    body.velocity = v;

    Transform& t = body.transform();
    const Vec3 previous = t.position();
    t.setPosition(previous + v * dt);
    resolveContacts(body, previous, shapes);
}

void PhysicsSystem::resolveContacts(Rigidbody& body, Vec3 previousPosition,
                                    const std::vector<Ref<Collider>>& shapes) {
    // Moving the body changes where its shapes are, not their world-axis boxes nor how far they reach
    // (rotation and scale stay): those are read once, before the first push; after each push the body's
    // and a shape's place are read again when they are next needed.
    constexpr size_t kNever = ~size_t{0};
    std::vector<Shape>& own = own_;
    own.clear();
    for (const auto& ref : shapes)
        if (Collider* c = ref.get(); takesPart(c)) own.push_back({c, {}, {}, kNever});
    if (own.empty()) return;
    const size_t planes = planeNormals_.size();
    std::vector<float>& reaches = reaches_;
    reaches.resize(own.size() * planes);
    for (size_t i = 0; i < own.size(); ++i)
        own[i].extents = own[i].collider->contactBounds(planeNormals_, reaches.data() + i * planes);
    Transform& t = body.transform();
    size_t pushes = 0, positionAt = kNever;
    Vec3 position{}, moved{};
    const float* planeReach = reaches.data();  // of the plane under way, for the first shape
    Shape* const first = own.data();
    const size_t count = own.size();
    for (const Scenery& ground : scenery_) {
        for (size_t i = 0; i < count; ++i) {
            Shape& shape = first[i];
            if (positionAt != pushes) {
                position = t.position();
                moved = position - previousPosition;
                positionAt = pushes;
            }
            if (shape.placedAt != pushes) {
                shape.center = shape.collider->worldCenter();
                shape.placedAt = pushes;
            }
            const auto push = ground.plane ? pushOutOfPlane(ground.normal, ground.center, shape.center,
                                                            planeReach[i * planes], moved)
                                           : pushOutOfBounds(ground.center, ground.extents, shape.center,
                                                             shape.extents, moved);
            if (!push) continue;
            t.setPosition(position + withoutFrozenAxes(push->normal * push->depth, body.constraints));
            ++pushes;
            // The body stops against the surface: no bounce, no sinking.
            const float into = Vec3::dot(body.velocity, push->normal);
            if (into < 0) {
                Vec3 v = body.velocity - push->normal * into;
                // Friction: the speed along the surface loses friction times the speed stopped.
                const Vec3 along = v - push->normal * Vec3::dot(v, push->normal);
                const float slide = along.length();
                if (ground.collider->friction > 0 && slide > 0) {
                    const float kept = std::max(0.0f, slide + ground.collider->friction * into) / slide;
                    v = v - along * (1 - kept);
                }
                body.velocity = withoutFrozenAxes(v, body.constraints);
            }
        }
        if (ground.plane) ++planeReach;
    }
}

std::optional<RaycastHit> PhysicsSystem::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                 int layerMask) const {
    if (!(maxDistance >= 0)) return std::nullopt;
    const float length = direction.length();
    if (!(length > 1e-12f) || !std::isfinite(length)) return std::nullopt;
    const Vec3 dir = direction / length;
    const LayerMask mask{layerMask};
    std::optional<RaycastHit> best;
    for (const auto& ref : colliders_) {
        Collider* c = ref.get();
        // The layer before the active flags: most colliders are on layers the ray does not look at.
        if (!c || c->isDestroyPending() || !mask.contains(c->gameObject().layer()) ||
            !c->isActiveAndEnabled())
            continue;
        const float limit = best ? best->distance : maxDistance;
        if (auto contact = c->intersectRay(origin, dir, limit);
            contact && (!best || contact->distance < best->distance))
            best = RaycastHit{Ref<Collider>(c), origin + dir * contact->distance, contact->normal,
                              contact->distance};
    }
    return best;
}

}  // namespace engine
