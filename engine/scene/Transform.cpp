#include "engine/scene/Transform.h"

#include <cmath>

#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
float safeDiv(float a, float b) {
    return std::fabs(b) > 1e-12f ? a / b : 0.0f;
}
}  // namespace

Vec3 Transform::transformPoint(Vec3 local) const {
    const Vec3 inParent = localPosition_ + localRotation_ * local.scaled(localScale_);
    const SceneObject* p = owner_->parent();
    return p ? p->transform().transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const SceneObject* p = owner_->parent();
    const Vec3 inParent = p ? p->transform().inverseTransformPoint(world) : world;
    const Vec3 r = localRotation_.inverse() * (inParent - localPosition_);
    return {safeDiv(r.x, localScale_.x), safeDiv(r.y, localScale_.y), safeDiv(r.z, localScale_.z)};
}

Vec3 Transform::position() const {
    const SceneObject* p = owner_->parent();
    return p ? p->transform().transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
    const SceneObject* p = owner_->parent();
    setLocalPosition(p ? p->transform().inverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
    const SceneObject* p = owner_->parent();
    return p ? p->transform().rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quat world) {
    const SceneObject* p = owner_->parent();
    localRotation_ = p ? p->transform().rotation().inverse() * world : world;
}

Vec3 Transform::lossyScale() const {
    const SceneObject* p = owner_->parent();
    return p ? p->transform().lossyScale().scaled(localScale_) : localScale_;
}

void Transform::lookAt(Vec3 target) {
    const Vec3 dir = (target - position()).normalized();
    if (dir.length() < 1e-6f) return;
    const float yaw = std::atan2(dir.x, dir.z) * kRad2Deg;
    const float pitch = -std::asin(dir.y) * kRad2Deg;
    setRotation(Quat::euler({pitch, yaw, 0}));
}

}  // namespace engine
