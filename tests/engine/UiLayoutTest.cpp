#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

class LayoutTest : public UiFixture {
protected:
    // World left and top edges of a child.
    static Vec2 topLeft(const SceneObject& o) {
        const auto corners = o.getComponent<RectTransform>()->worldCorners();
        return {corners[1].x, corners[1].y};
    }
    std::vector<SceneObject*> children(SceneObject& parent, int n, Vec2 size = {10, 10}) {
        std::vector<SceneObject*> out;
        for (int i = 0; i < n; ++i) out.push_back(&rect(std::to_string(i), &parent, size));
        return out;
    }
};

TEST_F(LayoutTest, GridFillsRowsFromTheTopLeftWithCellSizeSpacingAndPadding) {
    // 345 x 400 centred: x 367.5..712.5, y 760..1160.
    SceneObject& storage = rect("Storage", nullptr, {345, 400});
    auto* grid = storage.addComponent<GridLayoutGroup>();
    grid->setCellSize({100, 100});
    grid->setSpacing({10, 10});
    grid->setPadding({5, 0, 5, 0});
    const auto slots = children(storage, 7);
    frame();

    EXPECT_EQ(grid->columnCount(), 3);  // (340 + 10) / 110 rounded down
    struct Expect {
        int slot;
        Vec2 topLeft;
    };
    for (const Expect& e : {Expect{0, {372.5f, 1155}}, Expect{2, {592.5f, 1155}}, Expect{4, {482.5f, 1045}},
                            Expect{6, {372.5f, 935}}}) {
        SCOPED_TRACE(e.slot);
        EXPECT_NEAR(topLeft(*slots[e.slot]).x, e.topLeft.x, 1e-3f);
        EXPECT_NEAR(topLeft(*slots[e.slot]).y, e.topLeft.y, 1e-3f);
        EXPECT_EQ(slots[e.slot]->getComponent<RectTransform>()->rect().size(), (Vec2{100, 100}));
    }
}

TEST_F(LayoutTest, FixedColumnsWithCentredAlignmentCentreTheBlock) {
    SceneObject& box = rect("Box", nullptr, {345, 400});
    auto* grid = box.addComponent<GridLayoutGroup>();
    grid->setCellSize({100, 100});
    grid->setSpacing({10, 10});
    grid->setPadding({5, 0, 5, 0});
    grid->setConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->setConstraintCount(2);
    grid->setChildAlignment(TextAnchor::MiddleCenter);
    const auto cells = children(box, 3);
    grid->applyLayout();  // at once, without waiting for the frame
    // Block 210 x 210 inside 340 x 395 starting at (5, 5): offset (70, 97.5) from the top-left.
    EXPECT_NEAR(topLeft(*cells[0]).x, 437.5f, 1e-3f);
    EXPECT_NEAR(topLeft(*cells[0]).y, 1062.5f, 1e-3f);
    EXPECT_NEAR(topLeft(*cells[2]).y, 952.5f, 1e-3f);
}

TEST_F(LayoutTest, ALineKeepsChildSizesAndSkipsHiddenChildren) {
    struct Case {
        TextAnchor alignment;
        std::vector<float> lefts;
        float firstTop;
    };
    // 600 x 200 centred: x 240..840, y 860..1060; padding left 20, top 10, bottom 10.
    const Case cases[] = {{TextAnchor::UpperLeft, {260, 320, 430}, 1050},
                          {TextAnchor::MiddleCenter, {430, 490, 600}, 980}};
    for (const Case& c : cases) {
        SceneObject& row = rect("Row", nullptr, {600, 200});
        auto* line = row.addComponent<HorizontalLayoutGroup>();
        line->setSpacing(10);
        line->setPadding({20, 0, 10, 10});
        line->setChildAlignment(c.alignment);
        SceneObject& a = rect("a", &row, {50, 40});
        rect("hidden", &row, {500, 500}).setActive(false);
        SceneObject& b = rect("b", &row, {100, 80});
        SceneObject& d = rect("d", &row, {70, 60});
        frame();
        EXPECT_NEAR(topLeft(a).x, c.lefts[0], 1e-3f);
        EXPECT_NEAR(topLeft(b).x, c.lefts[1], 1e-3f);
        EXPECT_NEAR(topLeft(d).x, c.lefts[2], 1e-3f);
        EXPECT_NEAR(topLeft(a).y, c.firstTop, 1e-3f);
        EXPECT_EQ(b.getComponent<RectTransform>()->rect().size(), (Vec2{100, 80}));
        world.destroy(&row);
        frame();
    }
}

TEST_F(LayoutTest, AColumnStacksDownwardsAndTakesNewSettingsInTheLayoutStep) {
    SceneObject& list = rect("List", nullptr, {200, 600});  // y 660..1260
    auto* column = list.addComponent<VerticalLayoutGroup>();
    column->setSpacing(10);
    column->setPadding({0, 0, 20, 0});
    const auto rows = children(list, 3, {200, 100});
    frame();
    EXPECT_NEAR(topLeft(*rows[2]).y, 1260 - 20 - 220, 1e-3f);

    column->setSpacing(30);
    column->setPadding({0, 0, 0, 0});
    EXPECT_NEAR(topLeft(*rows[2]).y, 1020, 1e-3f);  // not before the layout step
    frame();
    EXPECT_NEAR(topLeft(*rows[2]).y, 1260 - 260, 1e-3f);
    // Moving a child within the list moves it in the line.
    rows[2]->setAsFirstSibling();
    frame();
    EXPECT_NEAR(topLeft(*rows[2]).y, 1260, 1e-3f);
}

TEST_F(LayoutTest, SlotsKeepTheirChildrenInPlaceWhenTheGridMovesThem) {
    SceneObject& storage = rect("Storage", nullptr, {500, 300});
    auto* grid = storage.addComponent<GridLayoutGroup>();
    grid->setCellSize({100, 100});
    const auto slots = children(storage, 4);
    SceneObject& tile = rect("Tile", slots[3], {80, 80});
    frame();
    // The tile sits at its slot's centre, read in the frame the grid placed it.
    EXPECT_EQ(tile.transform().position(), slots[3]->transform().position());
    grid->setCellSize({120, 120});
    frame();
    EXPECT_EQ(tile.transform().position(), slots[3]->transform().position());
    EXPECT_NEAR(slots[3]->transform().position().x, 290 + 3 * 120 + 60, 1e-3f);
}

// The layout step settles only what changed since the last one; changes made after idle frames show.
TEST_F(LayoutTest, ChangesAfterIdleFramesStillReachTheLayout) {
    SceneObject& list = rect("List", nullptr, {200, 600});  // top at y 1260
    list.addComponent<VerticalLayoutGroup>();
    const auto rows = children(list, 2, {200, 100});
    SceneObject& loose = rect("Loose", nullptr, {200, 100}, {300, 0});
    SceneObject& panel = rect("Panel", nullptr, {400, 400});
    SceneObject& holder = world.createObject("Holder", &panel);  // no rectangle of its own
    SceneObject& box = rect("Box", &holder, {300, 300});
    box.addComponent<GridLayoutGroup>()->setCellSize({100, 100});
    const auto cells = children(box, 2);
    panel.setActive(false);
    frame();
    frame();

    // A move by the transform is undone by the column that owns the place.
    rows[1]->transform().setLocalPosition({5, 5, 0});
    frame();
    EXPECT_NEAR(topLeft(*rows[1]).y, 1160, 1e-3f);
    // A rectangle that joins the column goes under the last row.
    loose.setParent(&list, false);
    frame();
    EXPECT_NEAR(topLeft(loose).y, 1060, 1e-3f);
    // A grid under an object without a rectangle is laid out when its panel turns on.
    EXPECT_NEAR(topLeft(*cells[1]).x, topLeft(*cells[0]).x, 1e-3f);
    panel.setActive(true);
    frame();
    EXPECT_NEAR(topLeft(*cells[1]).x - topLeft(*cells[0]).x, 100, 1e-3f);
}

}  // namespace
