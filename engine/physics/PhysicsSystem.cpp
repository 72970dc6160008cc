#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"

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
    const Vec3 reach = sceneryExtents + shapeExtents;
    const Vec3 rel = shapeCenter - sceneryCenter;
    const Vec3 before = rel - moved;
    for (int axis = 0; axis < 3; ++axis)
        if (std::fabs(component(rel, axis)) >= component(reach, axis)) return std::nullopt;  // apart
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
    if (std::find(colliders_.begin(), colliders_.end(), &c) == colliders_.end()) colliders_.emplace_back(&c);
}
void PhysicsSystem::remove(Collider& c) {
    std::erase_if(colliders_, [&](const Ref<Collider>& r) { return !r || r.get() == &c; });
}
void PhysicsSystem::add(Rigidbody& b) {
    if (std::find(bodies_.begin(), bodies_.end(), &b) == bodies_.end()) bodies_.emplace_back(&b);
}
void PhysicsSystem::remove(Rigidbody& b) {
    std::erase_if(bodies_, [&](const Ref<Rigidbody>& r) { return !r || r.get() == &b; });
}

void PhysicsSystem::Contacts::clear() {
    scenery.clear();
    for (size_t i = 0; i < bodies; ++i) own[i].second.clear();
    bodies = 0;
}

void PhysicsSystem::Contacts::addShape(const Rigidbody& body, Collider& shape) {
    for (size_t i = 0; i < bodies; ++i)
        if (own[i].first == &body) {
            own[i].second.push_back(&shape);
            return;
        }
    if (bodies == own.size()) own.emplace_back();
    own[bodies].first = &body;
    own[bodies].second.push_back(&shape);
    ++bodies;
}

const std::vector<Collider*>* PhysicsSystem::Contacts::shapesOf(const Rigidbody& body) const {
    for (size_t i = 0; i < bodies; ++i)
        if (own[i].first == &body) return &own[i].second;
    return nullptr;
}

void PhysicsSystem::fixedStep(World&, float dt) {
    // Who is scenery and which shapes move with which body does not change within a step: sort the
    // colliders once, so that a step costs bodies times scenery, not bodies times every collider.
    Contacts& contacts = contacts_;
    contacts.clear();
    for (const auto& ref : colliders_) {
        Collider* c = ref.get();
        if (!c || c->isDestroyPending() || c->isTrigger || !c->isActiveAndEnabled()) continue;
        if (Rigidbody* attached = c->attachedRigidbody()) {
            contacts.addShape(*attached, *c);
        } else if (const auto* plane = dynamic_cast<const PlaneCollider*>(c)) {
            contacts.scenery.push_back({c, plane, plane->worldCenter(), {}, plane->normal()});
        } else {
            contacts.scenery.push_back({c, nullptr, c->worldCenter(), c->boundsExtents(), {}});
        }
    }
    stepping_ = bodies_;
    for (const auto& ref : stepping_)
        if (Rigidbody* body = ref.get(); body && !body->isDestroyPending() && body->isActiveAndEnabled())
            stepBody(*body, dt, contacts);
    stepping_.clear();
}

void PhysicsSystem::stepBody(Rigidbody& body, float dt, const Contacts& contacts) {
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
    resolveContacts(body, previous, contacts);
}

void PhysicsSystem::resolveContacts(Rigidbody& body, Vec3 previousPosition, const Contacts& contacts) {
    const std::vector<Collider*>* shapes = contacts.shapesOf(body);
    if (!shapes || shapes->empty()) return;
    const std::vector<Collider*>& own = *shapes;
    Transform& t = body.transform();
    // Moving the body changes where its shapes are, not their world-axis boxes (rotation and scale
    // stay); after each push a shape's place is read again when it is next needed.
    std::vector<Vec3>& extents = extents_;
    std::vector<Vec3>& centers = centers_;
    std::vector<char>& shapePlaced = placedShapes_;
    extents.clear();
    for (const Collider* shape : own) extents.push_back(shape->boundsExtents());
    centers.resize(own.size());
    Vec3 position{};
    bool placed = false;
    for (const Scenery& ground : contacts.scenery) {
        for (size_t i = 0; i < own.size(); ++i) {
            const Collider& shape = *own[i];
            if (!placed) {
                position = t.position();
                shapePlaced.assign(own.size(), 0);
                placed = true;
            }
            if (!shapePlaced[i]) {
                centers[i] = shape.worldCenter();
                shapePlaced[i] = 1;
            }
            const Vec3 moved = position - previousPosition;
            const auto push =
                ground.plane ? pushOutOfPlane(ground.normal, ground.center, centers[i],
                                              shape.reach(ground.normal), moved)
                             : pushOutOfBounds(ground.center, ground.extents, centers[i], extents[i], moved);
            if (!push) continue;
            t.setPosition(position + withoutFrozenAxes(push->normal * push->depth, body.constraints));
            placed = false;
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
        if (!c || c->isDestroyPending() || !c->isActiveAndEnabled() ||
            !mask.contains(c->gameObject().layer()))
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
