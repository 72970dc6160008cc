// A view over content larger than itself: dragging moves the content (along the enabled axes), kept so
// that the content always covers the viewport. normalizedPosition is 0 at the left/bottom end and 1 at
// the right/top end. With paging, a page is one viewport long along the scrolling axis (horizontal when
// enabled, else vertical; pages count from the left, or from the top), and a drag that ends glides to
// the nearest page over snapDuration seconds of real time (at once for 0).
#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    UiEvent<Vec2> onValueChanged;

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* r) { content_ = r; }
    // The visible area; the scroll view's own rectangle when none is set.
    RectTransform* viewport() const;
    void setViewport(RectTransform* r) { viewport_ = r; }
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void setVertical(bool v) { vertical_ = v; }
    bool paging() const { return paging_; }
    void setPaging(bool v) { paging_ = v; }
    float snapDuration() const { return snapDuration_; }
    void setSnapDuration(float s) { snapDuration_ = s < 0 ? 0 : s; }

    Vec2 normalizedPosition() const;
    // Values are kept within 0..1; an axis whose content fits the viewport does not move.
    void setNormalizedPosition(Vec2 v);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float v);

    int pageCount() const;
    // The page nearest to the present position.
    int currentPage() const;
    // Glides (or jumps) to a page, kept within the pages.
    void scrollToPage(int page, bool glide = true);
    bool isDragging() const { return dragging_; }
    bool isSnapping() const { return snapping_; }

    void onBeginDrag(const PointerEventData& data) override;
    void onDrag(const PointerEventData& data) override;
    void onEndDrag(const PointerEventData& data) override;

    FIELDS_PRIVATE(Component, content, viewport, horizontal, vertical, paging, snapDuration)

protected:
    void onLateUpdate() override;

private:
    // The content's bounds in viewport space.
    Rect contentBounds() const;
    bool pagesHorizontally() const { return horizontal_; }
    float pagePosition(int page) const;
    // Moves the content by a shift given in viewport space, then keeps it over the viewport.
    void moveContent(Vec2 shift);
    Vec2 clampShift(Vec2 shift) const;
    bool pointerInViewport(const PointerEventData& data, Vec2& out) const;
    void notifyIfMoved(Vec2 before);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    bool paging_ = false;
    float snapDuration_ = 0.2f;

    bool dragging_ = false;
    Vec2 dragStartPointer_{};
    Vec2 dragStartContent_{};
    bool snapping_ = false;
    float snapFrom_ = 0, snapTo_ = 0, snapElapsed_ = 0;
};

}  // namespace engine
