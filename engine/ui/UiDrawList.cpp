/*
 * Builds the interface draw list by walking the tree of each root canvas depth first. Alpha and
 * the clip rectangle travel down by value, so a group or mask affects its own subtree and not its
 * siblings, while the walks append to one shared vector. An object's item goes in before those of
 * its children, which puts the children on top.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRaycaster.h"
#include "engine/ui/UiRole.h"

namespace engine {
namespace {

struct Walk {
    const Canvas* canvas;
    std::vector<UiDrawItem>& out;
};

Rect screenBounds(const Canvas& canvas, const std::array<Vec3, 4>& world, std::array<Vec2, 4>* corners) {
    // The infinities make the first corner set both bounds. A rotated rectangle yields its upright
    // bounding box, while corners, when asked for, keeps the true outline.
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (size_t i = 0; i < 4; ++i) {
        const Vec2 p = canvas.worldToScreen(world[i]);
        if (corners) (*corners)[i] = p;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet give a size of zero, not a negative one: x spans 0 to 10 and 20
    // to 30 give x0 = 20, x1 = 10 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void walk(const SceneObject& object, float alpha, std::optional<Rect> clip, Walk& w) {
    if (!object.activeSelf() || object.isDestroyPending()) return;
    const Vec3 scale = object.transform().localScale();
    if (scale.x == 0 || scale.y == 0) return;
    RectTransform* rect = nullptr;
    const Graphic* graphic = nullptr;
    bool clips = false, hideOwnGraphic = false;
    for (const auto& c : object.components()) {
        if (c->isDestroyPending() || !c->enabled()) continue;
        switch (uiRoleOf(*c)) {
            case UiRole::Rect:
                if (!rect) rect = static_cast<RectTransform*>(c.get());
                break;
            case UiRole::Graphic:
                if (!graphic) graphic = static_cast<const Graphic*>(c.get());
                break;
            case UiRole::Group:
                // The item is made after this loop, so a group also fades the graphic on its own
                // object, whatever the component order. Nested groups multiply: 0.5 under 0.5
                // draws at 0.25.
                alpha *= static_cast<const CanvasGroup*>(c.get())->alpha();
                break;
            case UiRole::Clip:
                clips = true;
                if (auto* mask = dynamic_cast<const Mask*>(c.get()))
                    hideOwnGraphic = !mask->showMaskGraphic();
                break;
            default:
                break;
        }
    }
    if (graphic && rect && !hideOwnGraphic) {
        UiDrawItem item;
        item.graphic = graphic;
        item.canvas = w.canvas;
        screenBounds(*w.canvas, rect->worldCorners(), &item.corners);
        item.groupAlpha = alpha;
        item.color = graphic->color();
        item.color.a *= alpha;
        item.pixelsPerUnit = w.canvas->scaleFactor();
        item.clip = clip;
        w.out.push_back(item);
    }
    // Narrowed after the object's own item is stored, so a mask cuts its children but not its own
    // graphic.
    if (clips && rect) {
        const Rect own = screenBounds(*w.canvas, rect->worldCorners(), nullptr);
        clip = clip ? intersect(*clip, own) : own;
    }
    for (const auto& child : object.children()) walk(*child, alpha, clip, w);
}

}  // namespace

std::vector<UiDrawItem> collectUiDrawList(World& world) {
    std::vector<UiDrawItem> out;
    for (Canvas* canvas : UiRaycaster::canvasesInDrawOrder(world)) {
        Walk w{canvas, out};
        // Groups above the canvas object still count.
        const SceneObject* parent = canvas->gameObject().parent();
        walk(canvas->gameObject(), parent ? CanvasGroup::alphaAt(*parent) : 1, std::nullopt, w);
    }
    return out;
}

}  // namespace engine
