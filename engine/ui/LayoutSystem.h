// Keeps interface rectangles settled: in the layout step of every frame, each root canvas takes the
// screen size, then every rectangle tree that changed since the last step is recomputed from the top
// down, layout groups placing their children before the children place theirs. A rectangle is marked
// when a placement value, its transform's position, its parent or its activity changes, and its
// parent is marked with it when the parent arranges its children; a tree with nothing marked is left
// as it is, which is what settling it again would give. Canvases sign in when they are created;
// destroyed rectangles and canvases drop out by themselves (their references go empty).
#pragma once

#include <vector>

#include "engine/base/Rect.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace engine {

class RectTransform;
class Canvas;

class LayoutSystem : public System {
public:
    // A new rectangle: settled in the next layout step.
    void add(RectTransform& rect);
    void add(Canvas& canvas);

    // The live canvases, in the order they were created.
    std::vector<Canvas*> canvases() const;

    // Has the next layout step settle this rectangle and what lies inside it, and its parent when the
    // parent arranges its children.
    void markChanged(RectTransform& rect);
    // The same for the rectangles of an active object's subtree that no rectangle above them settles:
    // the object's own, and those under objects without one.
    void markTree(SceneObject& object);

    void hierarchyChanged(World& world, SceneObject& object) override;
    void layout(World& world) override;
    // Settles what changed now (tests, and code that must read a layout before the frame's end).
    void settle();

private:
    void mark(RectTransform& rect);
    void markOutermost(SceneObject& object, bool insideRect);
    // Whether a full walk from the root rectangles would reach this one by itself (not through a
    // marked rectangle above it).
    bool settlesOnItsOwn(const RectTransform& rect) const;
    void settleTree(RectTransform& rect, const Rect& parentRect);
    std::vector<Ref<RectTransform>> marked_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Ref<RectTransform>> spareMarked_;
    std::vector<size_t> spareTops_;
    bool settling_ = false;
};

}  // namespace engine
