/*
 * Keeps a value within its range and mirrors it in the anchors of the fill and the handle. Setters
 * for the value and range end in set, which clamps, redraws and then notifies if the value
 * changed. Pointer input takes the same way, after its position has been turned into a fraction of
 * the area the parts move in.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

REGISTER_COMPONENT(Slider)

namespace {
bool isReversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
bool isVertical(Slider::Direction d) {
    return d == Slider::Direction::BottomToTop || d == Slider::Direction::TopToBottom;
}
}  // namespace

void Slider::onCreate() {
    Selectable::onCreate();
    value_ = clampValue(value_);
    updateVisuals();
}

float Slider::clampValue(float v) const {
    // Ordering the limits lets a range run backwards: minValue 10 and maxValue 0 still clamp to
    // 0..10.
    const float lo = std::fmin(minValue_, maxValue_), hi = std::fmax(minValue_, maxValue_);
    if (std::isnan(v)) v = lo;
    v = std::fmin(std::fmax(v, lo), hi);
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
    const float clamped = clampValue(v);
    const bool changed = clamped != value_;
    value_ = clamped;
    // Redrawn even when the value is unchanged, because the range may have moved: a value of 1
    // goes from the end to the middle when maxValue rises from 1 to 2.
    updateVisuals();
    if (changed && notify) onValueChanged.invoke(value_);
}

void Slider::setValue(float v) {
    set(v, true);
}
void Slider::setValueWithoutNotify(float v) {
    set(v, false);
}

void Slider::setMinValue(float v) {
    minValue_ = v;
    set(value_, true);
}

void Slider::setMaxValue(float v) {
    maxValue_ = v;
    set(value_, true);
}

void Slider::setWholeNumbers(bool v) {
    wholeNumbers_ = v;
    set(value_, true);
}

void Slider::setDirection(Direction d) {
    direction_ = d;
    updateVisuals();
}

float Slider::normalizedValue() const {
    if (minValue_ == maxValue_) return 0;
    const float n = (value_ - minValue_) / (maxValue_ - minValue_);
    // Written so that a NaN fails the first comparison and becomes 0.
    return n >= 0 ? (n <= 1 ? n : 1) : 0;
}

void Slider::setNormalizedValue(float v) {
    setValue(minValue_ + (maxValue_ - minValue_) * clamp01(v));
}

void Slider::setFillRect(RectTransform* r) {
    fillRect_ = r;
    updateVisuals();
}

void Slider::setHandleRect(RectTransform* r) {
    handleRect_ = r;
    updateVisuals();
}

void Slider::updateVisuals() {
    const float n = normalizedValue();
    const bool vertical = isVertical(direction_);
    const bool reversed = isReversed(direction_);
    if (RectTransform* fill = fillRect_.get()) {
        Vec2 lo{0, 0}, hi{1, 1};
        float& from = vertical ? lo.y : lo.x;
        float& to = vertical ? hi.y : hi.x;
        // The fill grows from the far end: at n = 0.3 it spans 0.7 to 1.
        if (reversed)
            from = 1 - n;
        else
            to = n;
        fill->setAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect_.get()) {
        const float at = reversed ? 1 - n : n;
        Vec2 lo{0, 0}, hi{1, 1};
        // Equal anchors pin the handle to one point along the axis, while across it the anchors
        // span the whole parent.
        if (vertical)
            lo.y = hi.y = at;
        else
            lo.x = hi.x = at;
        handle->setAnchors(lo, hi);
    }
}

void Slider::setFromPointer(const PointerEventData& data) {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    // The area the value runs over: the handle's or the fill's container, else the slider itself.
    RectTransform* area = nullptr;
    // The handle's parent wins over the fill's. The parent is measured because the anchors are
    // fractions of it.
    for (RectTransform* part : {handleRect_.get(), fillRect_.get()})
        if (!area && part)
            if (RectTransform* parent = part->parentRect()) area = parent;
    if (!area) area = rectTransformOf(gameObject());
    const Canvas* canvas = canvasOf(gameObject());
    if (!area || !canvas) return;
    const Vec3 local =
        area->transform().inverseTransformPoint(canvas->rootCanvas().screenToWorld(data.position));
    const Rect r = area->rect();
    const bool vertical = isVertical(direction_);
    const float length = vertical ? r.height : r.width;
    if (length <= 0) return;
    // The rectangle's origin is its pivot, so r.x is subtracted: with a width of 200 and r.x =
    // -100, a local x of 50 gives 0.75, or 0.25 once reversed.
    float n = vertical ? (local.y - r.y) / r.height : (local.x - r.x) / r.width;
    n = clamp01(n);
    if (isReversed(direction_)) n = 1 - n;
    setNormalizedValue(n);
}

void Slider::onPointerDown(const PointerEventData& data) {
    Selectable::onPointerDown(data);
    setFromPointer(data);
}

void Slider::onDrag(const PointerEventData& data) {
    setFromPointer(data);
}

}  // namespace engine
