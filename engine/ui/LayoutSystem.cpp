#include "engine/ui/LayoutSystem.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRole.h"

namespace engine {
namespace {
template <class T>
void eraseDead(std::vector<Ref<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}
}  // namespace

void LayoutSystem::add(RectTransform& rect) {
    rects_.emplace_back(&rect);
}
void LayoutSystem::add(Canvas& canvas) {
    canvases_.emplace_back(&canvas);
}

std::vector<Canvas*> LayoutSystem::canvases() const {
    std::vector<Canvas*> out;
    out.reserve(canvases_.size());
    for (const auto& c : canvases_)
        if (Canvas* canvas = c.get()) out.push_back(canvas);
    return out;
}

void LayoutSystem::layout(World&) {
    settle();
}

void LayoutSystem::settle() {
    eraseDead(canvases_);
    eraseDead(rects_);
    for (Canvas* canvas : canvases())
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) canvas->refresh();
    // By index: a layout group may make objects (and so rectangles) while it arranges its children.
    for (size_t i = 0; i < rects_.size(); ++i) {
        RectTransform* rect = rects_[i].get();
        if (!rect || rect->isDestroyPending() || rect->parentRect()) continue;
        if (!rect->gameObject().activeInHierarchy()) continue;
        settleTree(*rect, Rect{});
    }
}

void LayoutSystem::settleTree(RectTransform& rect, const Rect& parentRect) {
    Rect own = rect.applyWithin(parentRect);
    for (const auto& c : rect.gameObject().components())
        if (uiRoleOf(*c) == UiRole::Layout && c->enabled() && !c->isDestroyPending())
            static_cast<LayoutGroup*>(c.get())->applyLayout();
    for (const auto& child : rect.gameObject().children()) {
        if (!child->activeSelf()) continue;
        if (RectTransform* rt = rectTransformOf(*child)) settleTree(*rt, own);
    }
}

}  // namespace engine
