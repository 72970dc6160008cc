/*
 * Tests a horizontal pager that snaps a scroll view to whole pages. SetUp widens the content,
 * works out a normalized scroll position for each page and selects the first one; later page
 * changes come from direct calls or from the end of a drag. The selected index and its callback
 * change at once, while the scroll position glides over the following frames. Tests therefore
 * check the index first and the position after running frames.
 */
#include <gtest/gtest.h>

#include "core/ui/PageView.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputInjector.h"

namespace {

// The hero-skin pages: a scroll view `viewWidth` wide over a row of three pages 100 wide.
struct PageViewTest : ::testing::Test {
    // Can be called twice in one test: each call creates a new hierarchy and points the members at
    // it, so earlier pointers to the pager are replaced.
    void build(float viewWidth, int pages = 3) {
        engine::Screen::setSize(720, 1280);
        engine::SceneObject& ui = world.createObject("UI");
        ui.addComponent<engine::Canvas>();
        engine::SceneObject& view = world.createObject("Skins", &ui);
        view.addComponent<engine::RectTransform>()->setSizeDelta({viewWidth, 300});
        view.addComponent<engine::Image>();
        scroll = view.addComponent<engine::ScrollRect>();
        scroll->setHorizontal(true);
        scroll->setVertical(false);
        engine::SceneObject& row = world.createObject("Content", &view);
        auto* rowRect = row.addComponent<engine::RectTransform>();
        // Anchor and pivot both sit on the left edge, so widening the content extends it to the
        // right and leaves the first page in place.
        rowRect->setAnchors({0, 0.5f}, {0, 0.5f});
        rowRect->setPivot({0, 0.5f});
        row.addComponent<engine::HorizontalLayoutGroup>();
        for (int i = 0; i < pages; ++i) {
            engine::SceneObject& page = world.createObject("Skin" + std::to_string(i), &row);
            page.addComponent<engine::RectTransform>()->setSizeDelta({100, 300});
        }
        scroll->setContent(rowRect);
        pages_ = view.addComponent<PageView>();
        pages_->content = rowRect;
        // The callback is set before SetUp because SetUp already reports the initial page; a later
        // assignment would miss that first 0.
        pages_->OnPageChanged = [this](int page) { told.push_back(page); };
        frame();
        pages_->SetUp(100);
    }
    void frame() { world.step(1.0 / 60); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    float position() const { return scroll->horizontalNormalizedPosition(); }

    engine::World world;
    engine::ScrollRect* scroll = nullptr;
    PageView* pages_ = nullptr;
    std::vector<int> told;
};

TEST_F(PageViewTest, PagesStandAtEvenStepsOverTheExcessWidth) {
    build(300);
    EXPECT_EQ(pages_->content->sizeDelta().x, 500);
    // The content is 500 wide in a view of 300, so 200 can be scrolled. Pages 100 apart then stand
    // at 0/200, 100/200 and 200/200.
    EXPECT_EQ(pages_->PagePositions(), (std::vector<float>{0, 0.5f, 1}));
    build(200);
    ASSERT_EQ(pages_->PagePositions().size(), 3u);
    // A view of 200 leaves 300 to scroll, so each page is a step of 100/300 and the last one stops
    // short of the end.
    EXPECT_FLOAT_EQ(pages_->PagePositions()[1], 1.0f / 3);
    EXPECT_FLOAT_EQ(pages_->PagePositions()[2], 2.0f / 3);
}

TEST_F(PageViewTest, SetUpJumpsToTheAutoIndexAndEnlargesIt) {
    build(300);
    EXPECT_EQ(pages_->CurrentPageIndex(), 0);
    EXPECT_EQ(told, std::vector<int>{0});
    pages_->AutoIndex = 2;
    // Changing AutoIndex has no effect until this call, which moves the scroll position
    // immediately and needs no frame.
    pages_->pageToAutoIndex();
    EXPECT_FLOAT_EQ(position(), 1);
    // Thirty-one frames are slightly more than half a second, giving both the growing and the
    // shrinking page time to finish.
    frames(31);
    EXPECT_NEAR(pages_->content->gameObject().child(2)->transform().localScale().x, 1.2f, 1e-4);
    EXPECT_NEAR(pages_->content->gameObject().child(0)->transform().localScale().x, 1, 1e-4);
}

TEST_F(PageViewTest, PageToGlidesThereInAQuarterSecondAndIgnoresPagesThatAreNotThere) {
    build(300);
    // Valid indexes are 0 to 2. Values outside are dropped before the callback, so the list still
    // holds just the initial page.
    pages_->pageTo(5);
    pages_->pageTo(-1);
    EXPECT_EQ(told, std::vector<int>{0});
    pages_->pageTo(1);
    EXPECT_EQ(told, (std::vector<int>{0, 1}));
    // Eight frames are about 0.13 s, so the glide is under way. Another eight bring it to about
    // 0.27 s, past its end.
    frames(8);
    EXPECT_GT(position(), 0.2f);
    frames(8);  // a little over 0.25 s
    EXPECT_FLOAT_EQ(position(), 0.5f);
    pages_->pageTo(1);  // the selected page: the glide restarts, nobody is told again
    EXPECT_EQ(told.size(), 2u);
}

TEST_F(PageViewTest, ADragEndingHalfwayBetweenTwoPagesPicksTheLeftOne) {
    build(300);
    engine::InputInjector input(world);
    const engine::Vec2 centre = engine::InputInjector::screenPointOf(*world.find("UI/Skins"));
    // Content 500 wide over a view 300 wide: dragging 50 units left moves a quarter of the way.
    input.dragBetween(centre, centre + engine::Vec2{-50, 0}, 5);
    // 50 of 200 units is 0.25, exactly between page 0 at 0 and page 1 at 0.5. The tie goes to the
    // lower index.
    EXPECT_EQ(pages_->CurrentPageIndex(), 0);
    // Twenty frames are about 0.33 s, longer than the quarter-second glide, so the position has
    // reached the page exactly.
    frames(20);
    EXPECT_FLOAT_EQ(position(), 0);
    input.dragBetween(centre, centre + engine::Vec2{-160, 0}, 5);
    EXPECT_EQ(pages_->CurrentPageIndex(), 1);
    frames(20);
    EXPECT_FLOAT_EQ(position(), 0.5f);
}

TEST_F(PageViewTest, SensitivityCarriesADragFurther) {
    build(300);
    pages_->sensitivity = 3;
    engine::InputInjector input(world);
    const engine::Vec2 centre = engine::InputInjector::screenPointOf(*world.find("UI/Skins"));
    input.dragBetween(centre, centre + engine::Vec2{-60, 0}, 5);  // 0.3 of the way, carried past the end
    // The position still shows the real drag of 60/200 = 0.3, for which page 1 at 0.5 would be
    // nearest. Sensitivity thus affects the choice of page and not the scrolling itself.
    EXPECT_NEAR(position(), 0.3f, 0.05f);
    EXPECT_EQ(pages_->CurrentPageIndex(), 2);
}

}  // namespace
