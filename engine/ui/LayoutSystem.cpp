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
void eraseDeadOr(std::vector<Ref<T>>& list, const T* also) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const Ref<T>& r) { return !r || r.get() == also; }),
        list.end());
}
}  // namespace

void LayoutSystem::add(RectTransform& rect) {
    rects_.emplace_back(&rect);
}
void LayoutSystem::remove(RectTransform& rect) {
    eraseDeadOr<RectTransform>(rects_, &rect);
}
void LayoutSystem::add(Canvas& canvas) {
    canvases_.emplace_back(&canvas);
}
void LayoutSystem::remove(Canvas& canvas) {
    eraseDeadOr<Canvas>(canvases_, &canvas);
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
    eraseDeadOr<Canvas>(canvases_, nullptr);
    eraseDeadOr<RectTransform>(rects_, nullptr);
    for (Canvas* canvas : canvases())
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) canvas->refresh();
    // Work on a copy: a layout group may make or destroy objects while it arranges its children.
    const std::vector<Ref<RectTransform>> rects = rects_;
    for (const auto& r : rects) {
        RectTransform* rect = r.get();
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
