// A value between minValue and maxValue, shown by a fill rectangle (its anchors span the filled part)
// and a handle. Pressing or dragging over the slider's area sets the value where the pointer is.
#pragma once

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable, public DragHandler {
public:
    NAMED_ENUM_NESTED(Direction, int, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

    UiEvent<float> onValueChanged;

    float minValue() const { return minValue_; }
    void setMinValue(float v);
    float maxValue() const { return maxValue_; }
    void setMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool v);
    Direction direction() const { return direction_; }
    void setDirection(Direction d);

    // Kept within the range (rounded with whole numbers); listeners hear of real changes.
    float value() const { return value_; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void setNormalizedValue(float v);

    RectTransform* fillRect() const { return fillRect_.get(); }
    void setFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void setHandleRect(RectTransform* r);

    void onPointerDown(const PointerEventData& data) override;
    void onDrag(const PointerEventData& data) override;

    FIELDS_PRIVATE(Selectable, minValue, maxValue, wholeNumbers, value, direction, fillRect, handleRect)

protected:
    void onCreate() override;

private:
    float clampValue(float v) const;
    void set(float v, bool notify);
    void updateVisuals();
    void setFromPointer(const PointerEventData& data);

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
};

}  // namespace engine
