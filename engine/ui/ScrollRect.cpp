/*
 * Scrolls by changing the content's anchored position, with all measuring done in the viewport's
 * local space. Drags, normalized positions and pages all become a shift for moveContent, which
 * clamps it, converts it to the space of the content's parent and tells the listeners. The scroll
 * position is not stored but derived from the present bounds. A glide is a small state that
 * onLateUpdate advances; starting a drag cancels it, and ending one with paging on starts it.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

REGISTER_COMPONENT(ScrollRect)

namespace {
// Content within this much of the viewport's length counts as fitting (float noise of layouts).
constexpr float kFitTolerance = 0.01f;
}  // namespace

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return rectTransformOf(gameObject());
}

Rect ScrollRect::contentBounds() const {
    const RectTransform* c = content_.get();
    const RectTransform* v = viewport();
    if (!c || !v) return {};
    // The inverted infinities let the first corner set both limits. Taking all four corners gives
    // an upright box even when the content is rotated against the viewport.
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (const Vec3& corner : c->worldCorners()) {
        const Vec3 p = v->transform().inverseTransformPoint(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 ScrollRect::normalizedPosition() const {
    const RectTransform* v = viewport();
    if (!content_ || !v) return {};
    const Rect b = contentBounds(), view = v->rect();
    const float hiddenX = b.width - view.width, hiddenY = b.height - view.height;
    // With a view from 0 to 100 and content 300 wide starting at -50, 200 units are hidden and the
    // result is 50 / 200 = 0.25. Content that fits reports 0, which also avoids dividing by zero.
    return {hiddenX > kFitTolerance ? (view.xMin() - b.xMin()) / hiddenX : 0,
            hiddenY > kFitTolerance ? (view.yMin() - b.yMin()) / hiddenY : 0};
}

void ScrollRect::setNormalizedPosition(Vec2 n) {
    const RectTransform* v = viewport();
    if (!content_ || !v) return;
    const Rect b = contentBounds(), view = v->rect();
    Vec2 shift{};
    // Solves normalizedPosition for the content's edge: with a view from 0 to 100, content 300
    // wide starting at 0 and n.x = 0.5, the shift is 0 - 100 - 0 = -100.
    if (const float hidden = b.width - view.width; hidden > kFitTolerance)
        shift.x = view.xMin() - clamp01(n.x) * hidden - b.xMin();
    if (const float hidden = b.height - view.height; hidden > kFitTolerance)
        shift.y = view.yMin() - clamp01(n.y) * hidden - b.yMin();
    moveContent(shift);
}

void ScrollRect::setHorizontalNormalizedPosition(float x) {
    setNormalizedPosition({x, normalizedPosition().y});
}
void ScrollRect::setVerticalNormalizedPosition(float y) {
    setNormalizedPosition({normalizedPosition().x, y});
}

Vec2 ScrollRect::clampShift(Vec2 shift) const {
    const RectTransform* v = viewport();
    if (!v || !content_) return {};
    const Rect b = contentBounds(), view = v->rect();
    auto axis = [](float min, float size, float viewMin, float viewSize, float shift) {
        // Content that fits the view has nothing to scroll; longer content always covers the view.
        if (size <= viewSize + kFitTolerance) return 0.0f;
        // For a view from 0 to 100 and content 300 long, the lower edge may lie between -200 and
        // 0; at -150, a shift of -100 is cut to -50. The early return above keeps the clamp's
        // lower bound below its upper one.
        const float moved = std::clamp(min + shift, viewMin + viewSize - size, viewMin);
        return moved - min;
    };
    return {axis(b.xMin(), b.width, view.xMin(), view.width, shift.x),
            axis(b.yMin(), b.height, view.yMin(), view.height, shift.y)};
}

void ScrollRect::moveContent(Vec2 shift) {
    RectTransform* c = content_.get();
    RectTransform* v = viewport();
    if (!c || !v) return;
    // Taken before the move, so that notifyIfMoved can compare the positions on both sides of it.
    const Vec2 before = normalizedPosition();
    shift = clampShift(shift);
    if (shift.x == 0 && shift.y == 0) return;
    // The shift is in viewport space; the content's anchored position is in its parent's space.
    const Vec3 a = v->transform().transformPoint({0, 0, 0});
    const Vec3 b = v->transform().transformPoint({shift.x, shift.y, 0});
    const SceneObject* parent = c->gameObject().parent();
    // Converting two points and subtracting them cancels the translation, leaving the shift with
    // only rotation and scale applied.
    const Vec3 pa = parent ? parent->transform().inverseTransformPoint(a) : a;
    const Vec3 pb = parent ? parent->transform().inverseTransformPoint(b) : b;
    c->setAnchoredPosition(c->anchoredPosition() + (pb - pa).xy());
    notifyIfMoved(before);
}

void ScrollRect::notifyIfMoved(Vec2 before) {
    const Vec2 now = normalizedPosition();
    if (now != before) onValueChanged.invoke(now);
}

int ScrollRect::pageCount() const {
    const RectTransform* v = viewport();
    if (!content_ || !v) return 1;
    const Rect b = contentBounds(), view = v->rect();
    const float size = pagesHorizontally() ? b.width : b.height;
    const float viewSize = pagesHorizontally() ? view.width : view.height;
    if (viewSize <= 0 || size <= viewSize + kFitTolerance) return 1;
    // Rounds to whole pages: content of 240 over a view of 100 gives 2 pages, 250 gives 3.
    return std::max(1, static_cast<int>(std::lround(size / viewSize)));
}

float ScrollRect::pagePosition(int page) const {
    const int n = pageCount();
    const float t = n > 1 ? static_cast<float>(page) / static_cast<float>(n - 1) : 0;
    // Vertical pages count from the top, where the normalized position is 1, so three pages sit at
    // 1, 0.5 and 0.
    return pagesHorizontally() ? t : 1 - t;
}

int ScrollRect::currentPage() const {
    const int n = pageCount();
    if (n <= 1) return 0;
    const Vec2 pos = normalizedPosition();
    const float t = pagesHorizontally() ? pos.x : 1 - pos.y;
    // Inverts pagePosition: with three pages, a horizontal position of 0.3 gives 0.6, which rounds
    // to page 1.
    return std::clamp(static_cast<int>(std::lround(t * static_cast<float>(n - 1))), 0, n - 1);
}

void ScrollRect::scrollToPage(int page, bool glide) {
    page = std::clamp(page, 0, pageCount() - 1);
    const float target = pagePosition(page);
    if (glide && snapDuration_ > 0) {
        const Vec2 pos = normalizedPosition();
        // Only the start and target are recorded here; onLateUpdate does the moving. A glide
        // already running is replaced and starts from the present position.
        snapping_ = true;
        snapFrom_ = pagesHorizontally() ? pos.x : pos.y;
        snapTo_ = target;
        snapElapsed_ = 0;
        return;
    }
    snapping_ = false;
    if (pagesHorizontally())
        setHorizontalNormalizedPosition(target);
    else
        setVerticalNormalizedPosition(target);
}

void ScrollRect::onLateUpdate() {
    if (!snapping_ || dragging_) return;
    snapElapsed_ += Time::unscaledDeltaTime();
    // The cap keeps a long frame from carrying the glide past its target.
    const float t = std::min(1.0f, snapElapsed_ / snapDuration_);
    const float pos = lerpf(snapFrom_, snapTo_, t);
    // Cleared before the content moves, so a listener that starts another glide from
    // onValueChanged does not have it cancelled here.
    if (t >= 1) snapping_ = false;
    if (pagesHorizontally())
        setHorizontalNormalizedPosition(pos);
    else
        setVerticalNormalizedPosition(pos);
}

bool ScrollRect::pointerInViewport(const PointerEventData& data, Vec2& out) const {
    const RectTransform* v = viewport();
    const Canvas* canvas = canvasOf(gameObject());
    if (!v || !canvas) return false;
    out = v->transform().inverseTransformPoint(canvas->rootCanvas().screenToWorld(data.position)).xy();
    return true;
}

void ScrollRect::onBeginDrag(const PointerEventData& data) {
    if (!isActiveAndEnabled() || !content_) return;
    if (!pointerInViewport(data, dragStartPointer_)) return;
    dragStartContent_ = contentBounds().position();
    dragging_ = true;
    snapping_ = false;
}

void ScrollRect::onDrag(const PointerEventData& data) {
    if (!dragging_ || !isActiveAndEnabled()) return;
    Vec2 pointer;
    if (!pointerInViewport(data, pointer)) return;
    // Measured from the start of the drag, not from the last event. Content stopped at its edge
    // while the pointer goes 30 units further stays there until the pointer has come back those
    // 30.
    const Vec2 wanted = dragStartContent_ + (pointer - dragStartPointer_);
    const Vec2 now = contentBounds().position();
    moveContent({horizontal_ ? wanted.x - now.x : 0, vertical_ ? wanted.y - now.y : 0});
}

void ScrollRect::onEndDrag(const PointerEventData&) {
    if (!dragging_) return;
    // Must be cleared for the glide to run, since onLateUpdate waits while a drag is on.
    dragging_ = false;
    if (paging_) scrollToPage(currentPage(), true);
}

}  // namespace engine
