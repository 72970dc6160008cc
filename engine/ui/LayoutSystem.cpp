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

bool arrangesChildren(const SceneObject& object) {
    for (const auto& c : object.components())
        if (uiRoleOf(*c) == UiRole::Layout) return true;
    return false;
}
}  // namespace

void LayoutSystem::add(RectTransform& rect) {
    markChanged(rect);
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

void LayoutSystem::mark(RectTransform& rect) {
    if (rect.layoutMarked_) return;
    rect.layoutMarked_ = true;
    marked_.emplace_back(&rect);
}

void LayoutSystem::markChanged(RectTransform& rect) {
    // Layout groups place only their own children, which the walk in progress settles next.
    if (settling_) return;
    mark(rect);
    const SceneObject* parent = rect.gameObject().parent();
    if (parent && arrangesChildren(*parent))
        if (RectTransform* parentRect = rectTransformOf(*parent)) mark(*parentRect);
}

void LayoutSystem::markTree(SceneObject& object) {
    if (!object.isDestroyPending() && object.activeInHierarchy()) markOutermost(object, false);
}

void LayoutSystem::markOutermost(SceneObject& object, bool insideRect) {
    // A rectangle under an object without one is settled on its own, not through the tree above.
    RectTransform* rect = rectTransformOf(object);
    if (rect && !insideRect) markChanged(*rect);
    for (const auto& child : object.children())
        if (child->activeSelf() && !child->isDestroyPending()) markOutermost(*child, rect != nullptr);
}

void LayoutSystem::hierarchyChanged(World&, SceneObject& object) {
    // A parent that arranges its children arranges them again; a subtree that is now inactive is not
    // settled, so it needs nothing until it comes back.
    if (const SceneObject* parent = object.parent(); parent && arrangesChildren(*parent))
        if (RectTransform* parentRect = rectTransformOf(*parent)) mark(*parentRect);
    if (object.activeInHierarchy()) markTree(object);
}

void LayoutSystem::layout(World&) {
    settle();
}

bool LayoutSystem::settlesOnItsOwn(const RectTransform& rect) const {
    if (rect.isDestroyPending() || !rect.gameObject().activeInHierarchy()) return false;
    for (const RectTransform* above = rect.parentRect(); above; above = above->parentRect())
        if (above->isDestroyPending() || above->layoutMarked_) return false;
    return true;
}

void LayoutSystem::settle() {
    eraseDead(canvases_);
    // By index, over the canvases there were at the start: one made while another refreshes refreshed
    // itself when it was made.
    const size_t canvasCount = canvases_.size();
    for (size_t i = 0; i < canvasCount; ++i)
        if (Canvas* canvas = canvases_[i].get();
            canvas && canvas->isActiveAndEnabled() && canvas->isRootCanvas())
            canvas->refresh();
    if (marked_.empty()) return;
    // The lists of the last settle are reused, so that a frame that settles something allocates
    // nothing once they are big enough.
    std::vector<Ref<RectTransform>> marked = std::move(spareMarked_);
    marked.clear();
    marked.swap(marked_);
    std::vector<size_t> tops = std::move(spareTops_);
    tops.clear();
    for (size_t i = 0; i < marked.size(); ++i)
        if (RectTransform* rect = marked[i].get(); rect && settlesOnItsOwn(*rect)) tops.push_back(i);
    for (const auto& ref : marked)
        if (RectTransform* rect = ref.get()) rect->layoutMarked_ = false;
    settling_ = true;
    for (size_t i : tops)
        if (RectTransform* rect = marked[i].get()) {
            const RectTransform* parent = rect->parentRect();
            settleTree(*rect, parent ? parent->rect() : Rect{});
        }
    settling_ = false;
    marked.clear();
    spareMarked_ = std::move(marked);
    spareTops_ = std::move(tops);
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
