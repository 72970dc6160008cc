/*
 * Computes a rectangle from its anchors, pivot, size delta and anchored position, and writes the
 * resulting local position to the object's transform. Each write is recorded along with its
 * reference point and parent, so a position set by other code can be told apart and turned back
 * into an anchored position. Setters adopt such a move first, then change their value, apply it at
 * once and mark the layout system, which settles the tree again in its next step.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/LayoutSystem.h"

namespace engine {

REGISTER_COMPONENT(RectTransform)

RectTransform* rectTransformOf(const SceneObject& object) {
    // A rectangle waiting to be destroyed counts as absent, so its children are no longer laid out
    // through it.
    for (const auto& c : object.components())
        if (uiRoleOf(*c) == UiRole::Rect && !c->isDestroyPending())
            return static_cast<RectTransform*>(c.get());
    return nullptr;
}

void RectTransform::onCreate() {
    // Until this is set, marking a layout change does nothing.
    layout_ = &world().system<LayoutSystem>();
    layout_->add(*this);
    Transform& t = gameObject().transform();
    if (!t.watcher()) t.setWatcher(this);
    apply();
}

void RectTransform::onDestroy() {
    Transform& t = gameObject().transform();
    // Only our own registration is cleared; another watcher may hold the slot.
    if (t.watcher() == this) t.setWatcher(nullptr);
    // The children's rectangles are placed in the parent's from now on.
    if (layout_)
        for (const auto& child : gameObject().children()) layout_->markTree(*child);
}

void RectTransform::markLayoutChanged() {
    if (layout_) layout_->markChanged(*this);
}

void RectTransform::localPositionChanged() {
    // Our own recomputation writes what it recorded; anything else is a move to adopt.
    if (!applied_ || gameObject().transform().localPosition().xy() == appliedLocal_) return;
    markLayoutChanged();
}

RectTransform* RectTransform::findParentRect() const {
    const SceneObject* parent = gameObject().parent();
    if (!parent) return nullptr;
    // The owner is stored with the cached rectangle to tell which parent the cache was filled for.
    parentCacheOwner_ = parent;
    parentCache_ = rectTransformOf(*parent);
    return parentCache_.get();
}

Rect RectTransform::parentRectOrEmpty() const {
    const RectTransform* parent = parentRect();
    return parent ? parent->rect() : Rect{};
}

Rect RectTransform::rect() const {
    return rectWithin(parentRectOrEmpty());
}

Rect RectTransform::rectWithin(const Rect& parentRect) const {
    // Anchors that span the parent stretch with it: 0 to 1 in a parent 200 wide with size delta
    // -20 gives 180. Equal anchors leave the size delta as the size. The origin is the pivot, so a
    // pivot of 0.5 puts the left edge at -90.
    const float w = (anchorMax_.x - anchorMin_.x) * parentRect.width + sizeDelta_.x;
    const float h = (anchorMax_.y - anchorMin_.y) * parentRect.height + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vec2 RectTransform::referencePoint(const Rect& parent) const {
    // The anchored position is measured from the point that lies at the pivot's fraction between
    // the two anchors, in the parent's local space. Anchors 0 and 1 with pivot 0.5, in a parent
    // running from -100 to 100, give 0.
    const Vec2 lo{parent.x + anchorMin_.x * parent.width, parent.y + anchorMin_.y * parent.height};
    const Vec2 hi{parent.x + anchorMax_.x * parent.width, parent.y + anchorMax_.y * parent.height};
    return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

void RectTransform::adoptTransform() const {
    // Before the first apply there is no recorded position to compare with, so the stored anchored
    // position stands.
    if (!applied_) return;
    const Vec2 local = gameObject().transform().localPosition().xy();
    if (local == appliedLocal_) return;
    // Moved by other code: keep the move. Under a new parent the reference point is the new parent's.
    const SceneObject* parent = gameObject().parent();
    const uint64_t parentId = parent ? parent->instanceId() : 0;
    // Under the same parent the recorded reference is used, as the parent may have been resized
    // since and that must not count as a move. With reference 50 and recorded position 60, a move
    // to 75 gives an anchored position of 25.
    const Vec2 reference =
        parentId == appliedParent_ ? appliedReference_ : referencePoint(parentRectOrEmpty());
    anchoredPosition_ = local - reference;
    appliedLocal_ = local;
    appliedReference_ = reference;
    appliedParent_ = parentId;
}

void RectTransform::apply(bool children) {
    if (children)
        applyTreeWithin(parentRectOrEmpty());
    else
        applyWithin(parentRectOrEmpty());
}

void RectTransform::applyTreeWithin(const Rect& parentRect) {
    const Rect own = applyWithin(parentRect);
    // Descends into inactive children too, but stops at a child without a rectangle. Layout groups
    // are not run here; that is left to the layout step.
    for (const auto& child : gameObject().children())
        if (RectTransform* rt = rectTransformOf(*child)) rt->applyTreeWithin(own);
}

Rect RectTransform::applyWithin(const Rect& parentRect) {
    // Must come before the position is overwritten, or a move made by other code would be lost.
    adoptTransform();
    const Vec2 reference = referencePoint(parentRect);
    const Vec2 local = reference + anchoredPosition_;
    // Recorded before the transform is written, so that localPositionChanged recognises the write
    // as ours and does not mark the layout again.
    applied_ = true;
    appliedLocal_ = local;
    appliedReference_ = reference;
    appliedParent_ = gameObject().parent() ? gameObject().parent()->instanceId() : 0;
    Transform& t = gameObject().transform();
    const Vec3 old = t.localPosition();
    // Only x and y belong to the layout; z is kept as it was.
    if (old.x != local.x || old.y != local.y) t.setLocalPosition({local.x, local.y, old.z});
    return rectWithin(parentRect);
}

void RectTransform::applyTree() {
    apply(true);
}

Vec2 RectTransform::anchoredPosition() const {
    adoptTransform();
    return anchoredPosition_;
}

void RectTransform::setAnchoredPosition(Vec2 v) {
    // Adopting after the assignment would replace the new value with one derived from the old
    // move.
    adoptTransform();
    const bool changed = v != anchoredPosition_;
    anchoredPosition_ = v;
    // A move leaves the size alone, and the children's placement depends only on that and the
    // pivot, so they need no recomputation.
    apply();
    if (changed) markLayoutChanged();
}

void RectTransform::setAnchorMin(Vec2 v) {
    setAnchors(v, anchorMax_);
}

void RectTransform::setAnchorMax(Vec2 v) {
    setAnchors(anchorMin_, v);
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    adoptTransform();
    const bool changed = min != anchorMin_ || max != anchorMax_;
    anchorMin_ = min;
    anchorMax_ = max;
    applyTree();
    if (changed) markLayoutChanged();
}

void RectTransform::setPivot(Vec2 v) {
    adoptTransform();
    const bool changed = v != pivot_;
    pivot_ = v;
    applyTree();
    if (changed) markLayoutChanged();
}

void RectTransform::setSizeDelta(Vec2 v) {
    adoptTransform();
    const bool changed = v != sizeDelta_;
    sizeDelta_ = v;
    applyTree();
    if (changed) markLayoutChanged();
}

void RectTransform::setPlacement(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta) {
    adoptTransform();
    // The children are recomputed only when the anchors or size delta differ; a change of anchored
    // position alone moves them along with the transform.
    const bool resized = anchorMin != anchorMin_ || anchorMax != anchorMax_ || sizeDelta != sizeDelta_;
    const bool changed = resized || anchoredPosition != anchoredPosition_;
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    anchoredPosition_ = anchoredPosition;
    sizeDelta_ = sizeDelta;
    apply(resized);
    if (changed) markLayoutChanged();
}

Vec2 RectTransform::offsetMin() const {
    // The getter adopts any outside move first, which setOffsetMin and setOffsetMax also rely on
    // before they change the fields directly.
    const Vec2 p = anchoredPosition();
    return {p.x - sizeDelta_.x * pivot_.x, p.y - sizeDelta_.y * pivot_.y};
}

Vec2 RectTransform::offsetMax() const {
    const Vec2 p = anchoredPosition();
    return {p.x + sizeDelta_.x * (1 - pivot_.x), p.y + sizeDelta_.y * (1 - pivot_.y)};
}

void RectTransform::setOffsetMin(Vec2 v) {
    // Moves the lower-left corner only: the size grows by what the corner moved, the pivot follows.
    const Vec2 shift = v - offsetMin();
    // With size 100, pivot 0.5 and anchored position 0, moving the minimum from -50 to -30 gives
    // size 80 and position 10, so the maximum stays at 50.
    sizeDelta_ = sizeDelta_ - shift;
    anchoredPosition_ = anchoredPosition_ + Vec2{shift.x * (1 - pivot_.x), shift.y * (1 - pivot_.y)};
    applyTree();
    markLayoutChanged();
}

void RectTransform::setOffsetMax(Vec2 v) {
    const Vec2 shift = v - offsetMax();
    // The mirror case: the size grows with the shift, and the pivot's share of it moves the
    // position so that the lower-left corner stays put.
    sizeDelta_ = sizeDelta_ + shift;
    anchoredPosition_ = anchoredPosition_ + Vec2{shift.x * pivot_.x, shift.y * pivot_.y};
    applyTree();
    markLayoutChanged();
}

std::array<Vec3, 4> RectTransform::localCorners() const {
    const Rect r = rect();
    // Corners run clockwise from the lower left, with y pointing up.
    return {Vec3{r.xMin(), r.yMin(), 0}, Vec3{r.xMin(), r.yMax(), 0}, Vec3{r.xMax(), r.yMax(), 0},
            Vec3{r.xMax(), r.yMin(), 0}};
}

std::array<Vec3, 4> RectTransform::worldCorners() const {
    std::array<Vec3, 4> corners = localCorners();
    const Transform& t = gameObject().transform();
    for (Vec3& c : corners) c = t.transformPoint(c);
    return corners;
}

}  // namespace engine
