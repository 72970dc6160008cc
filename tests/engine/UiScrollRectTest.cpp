#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/time/Time.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

class ScrollRectTest : public UiFixture {
protected:
    // A 400 x 400 view (x 340..740) over a strip of three pages, scrolling sideways.
    ScrollRectTest() {
        SceneObject& view = image("View", nullptr, {400, 400});
        view.addComponent<RectMask2D>();
        scroll = view.addComponent<ScrollRect>();
        SceneObject& strip = rect("Strip", &view, {1200, 400});
        content = strip.getComponent<RectTransform>();
        content->setAnchors({0, 0.5f}, {0, 0.5f});
        content->setPivot({0, 0.5f});
        content->setAnchoredPosition({0, 0});
        scroll->setContent(content);
        scroll->setVertical(false);
        scroll->onValueChanged.addListener([this](Vec2 v) { heard.push_back(v.x); });
    }
    float contentLeft() const { return content->worldCorners()[0].x; }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<float> heard;
};

TEST_F(ScrollRectTest, NormalizedPositionRunsFromTheLeftEndToTheRightEnd) {
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
    scroll->setHorizontalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(contentLeft(), 340 - 800);
    scroll->setHorizontalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(contentLeft(), 340 - 200);
    scroll->setHorizontalNormalizedPosition(7);  // kept within the ends
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);
    EXPECT_EQ(heard, (std::vector<float>{1, 0.25f, 1}));
    // The vertical axis has nothing to scroll: the content is exactly as tall as the view.
    scroll->setVerticalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(content->worldCorners()[0].y, 760);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentButNeverPastItsEnds) {
    input.dragBetween(screen({100, 0}), screen({-100, 0}), 10);  // 20-pixel steps; the drag begins at 20
    EXPECT_FLOAT_EQ(contentLeft(), 340 - 180);
    input.dragBetween(screen({-100, 0}), screen({150, 0}), 10);  // would pull the left end into the view
    EXPECT_FLOAT_EQ(contentLeft(), 340);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
    // A vertical drag moves nothing on a sideways strip.
    input.dragBetween(screen({0, -100}), screen({0, 100}), 10);
    EXPECT_FLOAT_EQ(contentLeft(), 340);
}

TEST_F(ScrollRectTest, PagingSnapsToTheNearestPageInRealTime) {
    scroll->setPaging(true);
    scroll->setSnapDuration(0.2f);
    ASSERT_EQ(scroll->pageCount(), 3);
    Time::setTimeScale(0);  // the glide runs in real time: a paused fight does not stop it

    struct Case {
        float dragPixels;  // leftwards
        int page;
    };
    for (const Case c : {Case{150, 0}, Case{300, 1}, Case{-130, 1}, Case{-300, 0}, Case{900, 2}}) {
        SCOPED_TRACE(c.dragPixels);
        input.dragBetween(screen({0, 0}), screen({-c.dragPixels, 0}), 10);
        EXPECT_TRUE(scroll->isSnapping() || scroll->currentPage() == c.page);
        for (int i = 0; i < 15; ++i) frame();  // 0.25 s
        EXPECT_FALSE(scroll->isSnapping());
        EXPECT_EQ(scroll->currentPage(), c.page);
        EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), c.page * 0.5f);
    }
    Time::setTimeScale(1);
}

TEST_F(ScrollRectTest, AGlideTakesItsDurationAndJumpsWhenAskedTo) {
    scroll->setPaging(true);
    scroll->setSnapDuration(0.5f);
    scroll->scrollToPage(2);
    for (int i = 0; i < 15; ++i) frame();  // 0.25 s of 0.5 s: half way
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 0.04f);
    scroll->scrollToPage(-4, false);  // kept within the pages, at once
    EXPECT_FALSE(scroll->isSnapping());
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
}

}  // namespace
