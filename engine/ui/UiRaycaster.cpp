/*
 * Finds what lies under a screen point by going through the canvases and their trees in the
 * reverse of draw order, so the first hit is the topmost one. On the way down the point is
 * converted from parent space to local space, and each rectangle is worked out from the one above
 * it. The draw list takes its canvases from the same canvasesInDrawOrder, which keeps drawing and
 * hit testing in one order.
 */
#include "engine/ui/UiRaycaster.h"

#include <algorithm>
#include <optional>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRole.h"

namespace engine {
namespace {

// Sibling indices from the world root down: comparing them gives tree order.
std::vector<int> treeKey(const World& world, const SceneObject& object) {
    // Collected from the object upward, then reversed. Vectors compare element by element, so {0,
    // 2} (third child of the first root) sorts after its ancestor {0} and before the second root
    // {1}.
    std::vector<int> key;
    const SceneObject* o = &object;
    for (; o->parent(); o = o->parent()) key.push_back(o->siblingIndex());
    const auto& roots = world.roots();
    const auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == o; });
    key.push_back(static_cast<int>(it - roots.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

// The point in the object's own space, from the point in its parent's space.
Vec3 toLocal(const Transform& t, Vec3 inParent) {
    // Undoes position, rotation and scale in that order. x and y are divided unchecked because
    // hitTree has already turned away a zero scale there; a flat z is allowed and gives 0.
    const Vec3 s = t.localScale();
    const Vec3 r = t.localRotation().inverse() * (inParent - t.localPosition());
    return {r.x / s.x, r.y / s.y, s.z != 0 ? r.z / s.z : 0};
}

struct NodeParts {
    RectTransform* rect = nullptr;
    Graphic* graphic = nullptr;
    bool clips = false;
    bool passesPointer = false;
};

// The first rectangle and the first enabled graphic win. A rectangle counts even when its
// component is disabled, since the children's layout is worked out from it.
NodeParts partsOf(const SceneObject& object) {
    NodeParts parts;
    for (const auto& c : object.components()) {
        Component* comp = c.get();
        if (comp->isDestroyPending()) continue;
        switch (uiRoleOf(*comp)) {
            case UiRole::Rect:
                if (!parts.rect) parts.rect = static_cast<RectTransform*>(comp);
                break;
            case UiRole::Graphic:
                if (!parts.graphic && comp->enabled()) parts.graphic = static_cast<Graphic*>(comp);
                break;
            case UiRole::Group:
                // One enabled group that does not block raycasts takes the whole subtree out of
                // the hit test, because hitTree returns before it visits the children.
                if (comp->enabled() && !static_cast<CanvasGroup*>(comp)->blocksRaycasts())
                    parts.passesPointer = true;
                break;
            case UiRole::Clip:
                if (comp->enabled()) parts.clips = true;
                break;
            default:
                break;
        }
    }
    return parts;
}

std::optional<RaycastResult> hitTree(SceneObject& object, Vec3 inParent, const Rect& parentRect,
                                     Vec2 screen) {
    if (!object.activeSelf() || object.isDestroyPending()) return std::nullopt;
    const Transform& t = object.transform();
    // A rectangle scaled flat covers nothing (a tile shrinking away must not catch the pointer).
    if (t.localScale().x == 0 || t.localScale().y == 0) return std::nullopt;
    const Vec3 local = toLocal(t, inParent);
    const NodeParts parts = partsOf(object);
    if (parts.passesPointer) return std::nullopt;
    // Children of an object without a rectangle see an empty parent rectangle, as they lay out.
    const Rect own = parts.rect ? parts.rect->rectWithin(parentRect) : Rect{};
    const bool inside = parts.rect && own.contains(local.xy());
    // A clipping object hides its children from the pointer outside its own rectangle. Without
    // clipping, children that stick out of their parent can still be hit.
    if (!parts.clips || inside) {
        const auto& children = object.children();
        // Last sibling first, and children before the object's own graphic, because those are
        // drawn later and so lie on top.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (auto hit = hitTree(**it, local, own, screen)) return hit;
    }
    if (parts.graphic && parts.graphic->raycastTarget() && inside) {
        RaycastResult hit;
        hit.gameObject = &object;
        hit.graphic = parts.graphic;
        hit.worldPosition = t.transformPoint({local.x, local.y, 0});
        hit.screenPosition = screen;
        return hit;
    }
    return std::nullopt;
}

}  // namespace

std::vector<Canvas*> UiRaycaster::canvasesInDrawOrder(World& world) {
    std::vector<std::pair<Canvas*, std::vector<int>>> roots;
    for (Canvas* c : world.system<LayoutSystem>().canvases())
        if (!c->isDestroyPending() && c->isActiveAndEnabled() && c->isRootCanvas())
            roots.emplace_back(c, treeKey(world, c->gameObject()));
    // Sorting order decides first and tree order breaks ties. The keys are built once beforehand,
    // so the comparison need not climb the tree each time.
    std::stable_sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) {
        if (a.first->sortingOrder() != b.first->sortingOrder())
            return a.first->sortingOrder() < b.first->sortingOrder();
        return a.second < b.second;
    });
    std::vector<Canvas*> out;
    out.reserve(roots.size());
    for (const auto& [c, key] : roots) out.push_back(c);
    return out;
}

RaycastResult UiRaycaster::raycast(World& world, Vec2 screen) {
    const std::vector<Canvas*> canvases = canvasesInDrawOrder(world);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        SceneObject& root = (*it)->gameObject();
        const Vec3 worldPoint = (*it)->screenToWorld(screen);
        const SceneObject* parent = root.parent();
        // hitTree expects the point and rectangle of the parent's space, so a canvas placed under
        // another object needs both converted here; for a root object, world space is the parent
        // space.
        const Vec3 inParent = parent ? parent->transform().inverseTransformPoint(worldPoint) : worldPoint;
        const RectTransform* parentRect = parent ? rectTransformOf(*parent) : nullptr;
        if (auto hit = hitTree(root, inParent, parentRect ? parentRect->rect() : Rect{}, screen)) return *hit;
    }
    // A miss still carries the screen point, with no object set.
    RaycastResult none;
    none.screenPosition = screen;
    return none;
}

}  // namespace engine
