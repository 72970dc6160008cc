// A horizontal scroll view of equal pages that glides to the page nearest to where a drag ends and
// enlarges the selected page.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

class PageView : public engine::Component, public engine::BeginDragHandler, public engine::EndDragHandler {
public:
    std::function<void(int)> OnPageChanged;
    engine::Ref<engine::RectTransform> content;
    float smooting = 4;
    float sensitivity = 0;
    float ItemWidth = 0;
    int AutoIndex = 0;
    FIELDS(engine::Component, content, smooting, sensitivity, ItemWidth, AutoIndex)

    // Lays the pages out `ItemWidth` wide with a page's room at either end, so the first and the last
    // page can stand in the middle, then jumps to AutoIndex.
    void SetUp(float ItemWidth);
    // Jumps to AutoIndex without gliding and selects it.
    void pageToAutoIndex();
    // Glides to a page and selects it; an index outside the pages is ignored.
    void pageTo(int index);

    int CurrentPageIndex() const { return currentPageIndex; }
    const std::vector<float>& PagePositions() const { return posList; }

    void onBeginDrag(const engine::PointerEventData& data) override;
    void onEndDrag(const engine::PointerEventData& data) override;

protected:
    void onUpdate() override;

private:
    void SetPageIndex(int index);
    engine::SceneObject* Page(int index) const;

    engine::Ref<engine::ScrollRect> rect;
    float targethorizontal = 0;
    bool isDrag = false;
    std::vector<float> posList;
    int currentPageIndex = -1;
    bool stopMove = true;
    float startTime = 0;
    float startDragHorizontal = 0;
};
