// The rectangle of an interface object, placed in its parent's rectangle by anchors and a pivot:
//   anchorMin/anchorMax   corners of the anchor box, as fractions of the parent rectangle
//   pivot                 the point of the own rectangle that sits at the anchored position (fractions)
//   anchoredPosition      the pivot's offset from the anchor box's reference point
//   sizeDelta             the size beyond the anchor box (the plain size when both anchors coincide)
// The object's local position follows from these and the parent rectangle; every setter recomputes it
// at once (and the positions of the children when the size changes), so transform().position() is right
// in the same frame. Code that moves the transform directly is adopted: the anchored position is worked
// out again from the new local position. The layout step settles a rectangle (and what lies inside it)
// only in the frame after something of it changed: a placement value, its transform's position, its
// parent, its activity or a child of a parent that arranges its children.
#pragma once

#include <array>

#include "engine/base/Rect.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiRole.h"

namespace engine {

class LayoutSystem;

class RectTransform : public Component, private TransformWatcher {
public:
    RectTransform() { setRoleTag(static_cast<unsigned char>(UiRole::Rect)); }

    Vec2 anchorMin() const { return anchorMin_; }
    void setAnchorMin(Vec2 v);
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 v);
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 v);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setSizeDelta(Vec2 v);
    // The lower-left and upper-right corners relative to the anchor box's corners.
    Vec2 offsetMin() const;
    void setOffsetMin(Vec2 v);
    Vec2 offsetMax() const;
    void setOffsetMax(Vec2 v);
    // Sets every placement value with one recomputation (layout groups use it).
    void setPlacement(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta);

    // The own rectangle in local space (the pivot at the origin).
    Rect rect() const;
    // The same for a given parent rectangle (walkers that already know it pass it down).
    Rect rectWithin(const Rect& parentRect) const;
    float width() const { return rect().width; }
    float height() const { return rect().height; }
    // Corners in local space and in the world: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> localCorners() const;
    std::array<Vec3, 4> worldCorners() const;

    // The rectangle of the parent object, when it has one. Kept with the parent it was found on.
    RectTransform* parentRect() const {
        const SceneObject* parent = gameObject().parent();
        if (parent && parent == parentCacheOwner_)
            if (RectTransform* cached = parentCache_.get()) [[likely]]
                return cached;
        return findParentRect();
    }

    // Recomputes the local position from the placement (and the children's when `children`).
    void apply(bool children = false);
    // The same with the parent rectangle known; returns the own rectangle.
    Rect applyWithin(const Rect& parentRect);

    // Has the layout step settle this rectangle in its next run.
    void markLayoutChanged();

    FIELDS_PRIVATE(Component, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta)

protected:
    void onCreate() override;
    void onDestroy() override;

private:
    friend class LayoutSystem;
    void localPositionChanged() override;
    RectTransform* findParentRect() const;
    Rect parentRectOrEmpty() const;
    Vec2 referencePoint(const Rect& parent) const;
    // Takes over a local position that code set on the transform since the last recomputation.
    void adoptTransform() const;
    void applyTree();
    void applyTreeWithin(const Rect& parentRect);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    mutable Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};

    // What the last recomputation wrote, to tell outside moves from our own.
    mutable bool applied_ = false;
    mutable Vec2 appliedLocal_{};
    mutable Vec2 appliedReference_{};
    mutable uint64_t appliedParent_ = 0;  // the parent's instance id (0 for none): an address may be reused
    mutable Ref<RectTransform> parentCache_;
    mutable const SceneObject* parentCacheOwner_ = nullptr;
    LayoutSystem* layout_ = nullptr;  // set once created
    bool layoutMarked_ = false;       // waiting for the layout step
};

// The rectangle of an object, or null.
RectTransform* rectTransformOf(const SceneObject& object);

}  // namespace engine
