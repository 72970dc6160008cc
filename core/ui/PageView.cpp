/*
 * Computes a normalized scroll position for each page and moves the scroll view between them.
 * SetUp must run first, since it finds the scroll view and fills the position list that paging and
 * the end of a drag rely on. A page request or a finished drag sets a target and restarts the
 * glide clock, and onUpdate then carries the view there. The selection changes at once, before the
 * glide has arrived.
 */
#include "core/ui/PageView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/HorizontalLayoutGroup.h"

REGISTER_COMPONENT(PageView)

void PageView::SetUp(float itemWidth) {
    ItemWidth = itemWidth;
    rect = getComponent<engine::ScrollRect>();
    if (!rect || !content) {
        engine::Log::error("PageView " + gameObject().name() + " needs a scroll view and its content");
        return;
    }
    auto* view = getComponent<engine::RectTransform>();
    const int n = content->gameObject().childCount();
    // Three pages of 200 make the content 1000 wide: 600 for the pages and 200 of padding on
    // either side.
    const float contentWidth = static_cast<float>(n + 2) * ItemWidth;
    content->setSizeDelta({contentWidth, view ? view->height() : content->sizeDelta().y});
    if (auto* layout = content->getComponent<engine::HorizontalLayoutGroup>()) {
        const int side = static_cast<int>(ItemWidth);
        layout->setPadding(engine::RectOffset{side, side, 0, 0});
        layout->applyLayout();
    }
    // With content no wider than the view every page stands at the start.
    const float excess = contentWidth - (view ? view->width() : 0);
    // Laid out afresh each time: a second set-up must not leave the old positions behind.
    posList.clear();
    // With content 1000 wide in a view of 600 the excess is 400, so three pages of 200 get the
    // positions 0, 0.5 and 1.
    for (int i = 0; i < n; ++i)
        posList.push_back(excess > 0 ? static_cast<float>(i) * ItemWidth / excess : 0);
    pageToAutoIndex();
}

void PageView::pageToAutoIndex() {
    if (AutoIndex < 0 || AutoIndex >= static_cast<int>(posList.size()) || !rect) return;
    targethorizontal = posList[static_cast<size_t>(AutoIndex)];
    rect->setHorizontalNormalizedPosition(targethorizontal);
    // Ends a glide still under way, which would otherwise go on moving the view in onUpdate.
    stopMove = true;
    SetPageIndex(AutoIndex);
}

void PageView::pageTo(int index) {
    if (index < 0 || index >= static_cast<int>(posList.size())) return;
    targethorizontal = posList[static_cast<size_t>(index)];
    startTime = 0;
    stopMove = false;
    SetPageIndex(index);
}

engine::SceneObject* PageView::Page(int index) const {
    if (!content || index < 0 || index >= content->gameObject().childCount()) return nullptr;
    return content->gameObject().child(index);
}

void PageView::SetPageIndex(int index) {
    // Selecting the same page again starts no tween and does not call OnPageChanged.
    if (index == currentPageIndex) return;
    // On the first selection the current index is -1, for which Page gives nothing, so no page is
    // shrunk.
    if (engine::SceneObject* previous = Page(currentPageIndex))
        engine::tweenScale(previous->transform(), 1.0f, 0.5f);
    currentPageIndex = index;
    if (engine::SceneObject* page = Page(index)) engine::tweenScale(page->transform(), 1.2f, 0.5f);
    engine::Log::info("Pageview CurrentPage:   " + std::to_string(index));
    if (OnPageChanged) OnPageChanged(index);
}

void PageView::onUpdate() {
    if (isDrag || stopMove || !rect) return;
    startTime += engine::Time::deltaTime();
    // The share grows with the time since the glide began: with smooting at 4 it reaches 1 after
    // 0.25 s. That last step lands on the target itself, so the glide can stop there.
    const float t = std::min(startTime * smooting, 1.0f);
    const float now = rect->horizontalNormalizedPosition();
    rect->setHorizontalNormalizedPosition(now + (targethorizontal - now) * t);
    if (t >= 1) stopMove = true;
}

void PageView::onBeginDrag(const engine::PointerEventData&) {
    isDrag = true;
    if (rect) startDragHorizontal = rect->horizontalNormalizedPosition();
}

void PageView::onEndDrag(const engine::PointerEventData&) {
    if (!rect || posList.empty()) {
        isDrag = false;
        return;
    }
    const float p = rect->horizontalNormalizedPosition();
    // The drag's own travel is added on top of where it ended: from 0.4 to 0.5 with a sensitivity
    // of 2 aims at 0.7. At a sensitivity of 0 only the end point counts.
    const float chosen = std::clamp(p + (p - startDragHorizontal) * sensitivity, 0.0f, 1.0f);
    int nearest = 0;
    // The strict comparison keeps the earlier page on a tie, so page 0 wins when every position is
    // 0.
    for (int i = 1; i < static_cast<int>(posList.size()); ++i)
        if (std::fabs(posList[static_cast<size_t>(i)] - chosen) <
            std::fabs(posList[static_cast<size_t>(nearest)] - chosen))
            nearest = i;
    // Set before SetPageIndex, so that a pageTo called from OnPageChanged can replace the target
    // and the glide follows that page.
    targethorizontal = posList[static_cast<size_t>(nearest)];
    SetPageIndex(nearest);
    isDrag = false;
    startTime = 0;
    stopMove = false;
}
