/*
 * Turns local placement into world placement and back by walking the parents. World reads recurse
 * up to the root and store each result with its bit in `kept_`, even from const methods. World
 * setters convert the value into the parent's space and hand it to the local setters, which alone
 * write local values and clear the kept bits.
 */
#include "engine/scene/Transform.h"

#include <cmath>

#include "engine/base/SameBits.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
// A scale of 0 on an axis gives 0 there instead of infinity or NaN.
float safeDiv(float a, float b) {
    return std::fabs(b) > 1e-12f ? a / b : 0.0f;
}
}  // namespace

// Setting the value it has keeps what was read from it: the same bits give the same world values.
void Transform::setLocalPosition(Vec3 p) {
    if (!sameBits(p, localPosition_)) {
        localPosition_ = p;
        moved();
    }
    // Told even when the bits are equal, and only after the kept values are dropped, so the
    // watcher reads fresh ones.
    if (watcher_) watcher_->localPositionChanged();
}

void Transform::setLocalRotation(Quat q) {
    if (sameBits(q, localRotation_)) return;
    localRotation_ = q;
    moved();
}

void Transform::setLocalScale(Vec3 s) {
    if (sameBits(s, localScale_)) return;
    localScale_ = s;
    moved();
}

void Transform::moved() {
    if (!kept_) return;
    kept_ = 0;
    for (const auto& child : owner_->children()) child->transform().moved();
}

Vec3 Transform::transformPoint(Vec3 local) const {
    if ((kept_ & kPoint) && sameBits(local, pointFrom_)) return pointTo_;
    // Scale, then rotation, then offset: unrotated, x 1 at scale 2 and position 5 gives 7. The
    // inverse undoes them backwards: (7 - 5) / 2 = 1.
    const Vec3 inParent = localPosition_ + localRotation_ * local.scaled(localScale_);
    const SceneObject* p = owner_->parent();
    pointTo_ = p ? p->transform().transformPoint(inParent) : inParent;
    pointFrom_ = local;
    kept_ |= kPoint;
    return pointTo_;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    if ((kept_ & kInverse) && sameBits(world, inverseFrom_)) return inverseTo_;
    const SceneObject* p = owner_->parent();
    const Vec3 inParent = p ? p->transform().inverseTransformPoint(world) : world;
    const Vec3 r = localRotation_.inverse() * (inParent - localPosition_);
    inverseTo_ = {safeDiv(r.x, localScale_.x), safeDiv(r.y, localScale_.y), safeDiv(r.z, localScale_.z)};
    inverseFrom_ = world;
    kept_ |= kInverse;
    return inverseTo_;
}

Vec3 Transform::workOutPosition() const {
    const SceneObject* p = owner_->parent();
    // The object's own rotation and scale don't move its origin, so only the parent maps it.
    worldPosition_ = p ? p->transform().transformPoint(localPosition_) : localPosition_;
    kept_ |= kPosition;
    return worldPosition_;
}

void Transform::setPosition(Vec3 world) {
    const SceneObject* p = owner_->parent();
    setLocalPosition(p ? p->transform().inverseTransformPoint(world) : world);
}

Quat Transform::workOutRotation() const {
    const SceneObject* p = owner_->parent();
    worldRotation_ = p ? p->transform().rotation() * localRotation_ : localRotation_;
    kept_ |= kRotation;
    return worldRotation_;
}

void Transform::setRotation(Quat world) {
    const SceneObject* p = owner_->parent();
    // The inverse stands on the left to cancel the parent's rotation, which `workOutRotation` puts
    // on the left.
    setLocalRotation(p ? p->transform().rotation().inverse() * world : world);
}

Vec3 Transform::workOutLossyScale() const {
    const SceneObject* p = owner_->parent();
    lossyScale_ = p ? p->transform().lossyScale().scaled(localScale_) : localScale_;
    kept_ |= kScale;
    return lossyScale_;
}

void Transform::lookAt(Vec3 target) {
    const Vec3 dir = (target - position()).normalized();
    if (dir.length() < 1e-6f) return;
    const float yaw = std::atan2(dir.x, dir.z) * kRad2Deg;
    // Negated so that a target above gives a negative pitch: straight up, y = 1 gives -90.
    const float pitch = -std::asin(dir.y) * kRad2Deg;
    setRotation(Quat::euler({pitch, yaw, 0}));
}

}  // namespace engine
