// Placement of a scene object relative to its parent: local position, rotation and scale.
//
// The world position, rotation and scale are kept once read, and so are the last point mapped to the
// world and the last point mapped back from it, until a local value of the object or of one of its
// parents changes, or the object moves to another parent. A kept value is the one the walk up the
// parents gave, so reading it again gives the same bits.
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
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q);
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    Vec3 position() const { return (kept_ & kPosition) ? worldPosition_ : workOutPosition(); }
    void setPosition(Vec3 world);
    Quat rotation() const { return (kept_ & kRotation) ? worldRotation_ : workOutRotation(); }
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    // The scale along the object's own axes after every parent's scale.
    Vec3 lossyScale() const { return (kept_ & kScale) ? lossyScale_ : workOutLossyScale(); }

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
    // Forgets the kept world values of this object and of every object below it.
    void moved();
    // The walks up the parents, when nothing is kept.
    Vec3 workOutPosition() const;
    Quat workOutRotation() const;
    Vec3 workOutLossyScale() const;

    // Which world values are kept.
    enum Kept : unsigned char { kPosition = 1, kRotation = 2, kScale = 4, kPoint = 8, kInverse = 16 };

    SceneObject* owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    TransformWatcher* watcher_ = nullptr;
    // Reading a world value keeps the parent's too, so an object that keeps nothing has no descendant
    // that keeps anything, and forgetting stops there.
    mutable unsigned char kept_ = 0;
    mutable Vec3 worldPosition_{};
    mutable Quat worldRotation_{};
    mutable Vec3 lossyScale_{};
    mutable Vec3 pointFrom_{};
    mutable Vec3 pointTo_{};
    mutable Vec3 inverseFrom_{};
    mutable Vec3 inverseTo_{};
};

}  // namespace engine
