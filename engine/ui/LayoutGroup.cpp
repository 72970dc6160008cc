/*
 * Gives layout groups their shared helpers: collecting the children to arrange, marking the
 * group's own rectangle for the layout step, and placing a child.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    for (const auto& child : gameObject().children()) {
        if (!child->activeSelf() || child->isDestroyPending()) continue;
        if (RectTransform* rt = rectTransformOf(*child)) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::settingsChanged() {
    if (RectTransform* own = ownRect()) own->markLayoutChanged();
}

RectTransform* LayoutGroup::ownRect() const {
    return rectTransformOf(gameObject());
}

void LayoutGroup::place(RectTransform& child, float x, float y, float width, float height) {
    const Vec2 pivot = child.pivot();
    // With both anchors on one point the size delta is the size itself. For x 10, y 20, size 100
    // by 40 and a centred pivot, the anchored position is (60, -40).
    child.setPlacement({0, 1}, {0, 1}, {x + width * pivot.x, -(y + height * (1 - pivot.y))}, {width, height});
}

}  // namespace engine
