// Placement of a scene object relative to its parent: local position, rotation and scale.
#pragma once

#include "engine/base/Math.h"

namespace engine {

class SceneObject;

// Told when code sets a transform's position (the interface rectangle keeps its placement in step).
class TransformWatcher {
public:
    virtual void localPositionChanged() = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        if (watcher_) watcher_->localPositionChanged();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) { localRotation_ = q; }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { localRotation_ = Quat::euler(degrees); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    // The scale along the object's own axes after every parent's scale.
    Vec3 lossyScale() const;

    // Mapping points between this object's local space and the world.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
    // Turns the object so that its forward axis points at the target, keeping world up.
    void lookAt(Vec3 target);

    SceneObject& sceneObject() const { return *owner_; }
    // One watcher at most; null to stop.
    TransformWatcher* watcher() const { return watcher_; }
    void setWatcher(TransformWatcher* watcher) { watcher_ = watcher; }

private:
    friend class SceneObject;
    SceneObject* owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    TransformWatcher* watcher_ = nullptr;
};

}  // namespace engine
