#include "engine/ui/RectTransform.h"

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/UiRole.h"

namespace engine {

REGISTER_COMPONENT(RectTransform)

RectTransform* rectTransformOf(const SceneObject& object) {
    return object.getComponent<RectTransform>();
}

void RectTransform::onCreate() {
    world().system<LayoutSystem>().add(*this);
    apply();
}

RectTransform* RectTransform::parentRect() const {
    const SceneObject* parent = gameObject().parent();
    if (!parent) return nullptr;
    if (parent == parentCacheOwner_)
        if (RectTransform* cached = parentCache_.get()) return cached;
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
    const float w = (anchorMax_.x - anchorMin_.x) * parentRect.width + sizeDelta_.x;
    const float h = (anchorMax_.y - anchorMin_.y) * parentRect.height + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vec2 RectTransform::referencePoint(const Rect& parent) const {
    const Vec2 lo{parent.x + anchorMin_.x * parent.width, parent.y + anchorMin_.y * parent.height};
    const Vec2 hi{parent.x + anchorMax_.x * parent.width, parent.y + anchorMax_.y * parent.height};
    return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

void RectTransform::adoptTransform() const {
    if (!applied_) return;
    const Vec2 local = gameObject().transform().localPosition().xy();
    if (local == appliedLocal_) return;
    // Moved by other code: keep the move. Under a new parent the reference point is the new parent's.
    const SceneObject* parent = gameObject().parent();
    const Vec2 reference = parent == appliedParent_ ? appliedReference_ : referencePoint(parentRectOrEmpty());
    anchoredPosition_ = local - reference;
    appliedLocal_ = local;
    appliedReference_ = reference;
    appliedParent_ = parent;
}

void RectTransform::apply(bool children) {
    if (children)
        applyTreeWithin(parentRectOrEmpty());
    else
        applyWithin(parentRectOrEmpty());
}

void RectTransform::applyTreeWithin(const Rect& parentRect) {
    const Rect own = applyWithin(parentRect);
    for (const auto& child : gameObject().children())
        if (RectTransform* rt = rectTransformOf(*child)) rt->applyTreeWithin(own);
}

Rect RectTransform::applyWithin(const Rect& parentRect) {
    adoptTransform();
    const Vec2 reference = referencePoint(parentRect);
    const Vec2 local = reference + anchoredPosition_;
    Transform& t = gameObject().transform();
    const Vec3 old = t.localPosition();
    if (old.x != local.x || old.y != local.y) t.setLocalPosition({local.x, local.y, old.z});
    applied_ = true;
    appliedLocal_ = local;
    appliedReference_ = reference;
    appliedParent_ = gameObject().parent();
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
    adoptTransform();
    anchoredPosition_ = v;
    apply();
}

void RectTransform::setAnchorMin(Vec2 v) {
    adoptTransform();
    anchorMin_ = v;
    applyTree();
}

void RectTransform::setAnchorMax(Vec2 v) {
    adoptTransform();
    anchorMax_ = v;
    applyTree();
}

void RectTransform::setAnchors(Vec2 min, Vec2 max) {
    adoptTransform();
    anchorMin_ = min;
    anchorMax_ = max;
    applyTree();
}

void RectTransform::setPivot(Vec2 v) {
    adoptTransform();
    pivot_ = v;
    applyTree();
}

void RectTransform::setSizeDelta(Vec2 v) {
    adoptTransform();
    sizeDelta_ = v;
    applyTree();
}

void RectTransform::setPlacement(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta) {
    adoptTransform();
    const bool resized = anchorMin != anchorMin_ || anchorMax != anchorMax_ || sizeDelta != sizeDelta_;
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    anchoredPosition_ = anchoredPosition;
    sizeDelta_ = sizeDelta;
    apply(resized);
}

Vec2 RectTransform::offsetMin() const {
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
    sizeDelta_ = sizeDelta_ - shift;
    anchoredPosition_ = anchoredPosition_ + Vec2{shift.x * (1 - pivot_.x), shift.y * (1 - pivot_.y)};
    applyTree();
}

void RectTransform::setOffsetMax(Vec2 v) {
    const Vec2 shift = v - offsetMax();
    sizeDelta_ = sizeDelta_ + shift;
    anchoredPosition_ = anchoredPosition_ + Vec2{shift.x * pivot_.x, shift.y * pivot_.y};
    applyTree();
}

std::array<Vec3, 4> RectTransform::localCorners() const {
    const Rect r = rect();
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
