/*
 * Checks how anchored rectangles turn into world positions, and how the canvas scale relates
 * screen pixels to canvas units. The tests build small object trees through the shared fixture,
 * set anchors, pivot, size and position, and read the result back through world corners or the
 * plain transform. Many reads follow a setter with no frame in between, so the values must be up
 * to date as soon as they are asked for. The expected numbers rest on a 1080x1920 screen centred
 * at (540, 960) until a test sets another size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "UiFixture.h"
#include "engine/ui/CanvasScaler.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

// Only x and y are compared, so the z in the expected values is not checked.
void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

class RectTransformTest : public UiFixture {
protected:
    // A 400x300 parent centred on the screen: its world rectangle is x 340..740, y 810..1110.
    RectTransformTest() : parent(&rect("Parent", nullptr, {400, 300})) {}
    // The object must carry a RectTransform, since the component is dereferenced unchecked.
    RectTransform& rt(SceneObject& o) { return *o.getComponent<RectTransform>(); }
    SceneObject* parent;
};

struct PlacementCase {
    const char* name;
    // sizeDelta is added to the span between the anchors, so it is the full size when both anchors
    // are equal, and a negative value insets a stretched rectangle: 400 - 40 gives 360.
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vec3 worldMin, worldMax;  // expected world corners
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheWorldRectangle) {
    // In the centred case the anchors meet at (540, 960), the offset (10, 20) puts the pivot at
    // (550, 980), and half of 100x50 on each side gives 500..600 by 955..1005. In the last case
    // only the width comes from the anchors; pivot y 0 makes the rectangle grow 30 upwards from
    // the parent's mid height, 960.
    const PlacementCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {500, 955, 0},
         {600, 1005, 0}},
        {"top-left pinned", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {50, 40}, {345, 1065, 0}, {395, 1105, 0}},
        {"bottom-right pivot", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {80, 60}, {660, 810, 0}, {740, 870, 0}},
        {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {360, 820, 0}, {720, 1100, 0}},
        {"stretched across, fixed height",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0},
         {0, 0},
         {0, 30},
         {340, 960, 0},
         {740, 990, 0}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& child = rect(c.name, parent, {1, 1});
        RectTransform& r = rt(child);
        r.setAnchors(c.anchorMin, c.anchorMax);
        r.setPivot(c.pivot);
        r.setSizeDelta(c.sizeDelta);
        r.setAnchoredPosition(c.anchoredPosition);
        const auto corners = r.worldCorners();
        // Corner 0 is the bottom-left and corner 2 the top-right, so these two fix the whole
        // rectangle.
        expectNear(corners[0], c.worldMin);
        expectNear(corners[2], c.worldMax);
        // Read straight from the transform in the same frame.
        const Vec2 pivotWorld{c.worldMin.x + (c.worldMax.x - c.worldMin.x) * c.pivot.x,
                              c.worldMin.y + (c.worldMax.y - c.worldMin.y) * c.pivot.y};
        // The transform sits at the pivot, not the centre: with pivot (0, 1) the pinned case gives
        // the top-left corner (345, 1105).
        expectNear(child.transform().position(), pivotWorld);
    }
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerOnly) {
    RectTransform& r = rt(rect("Child", parent, {1, 1}));
    r.setAnchors({0, 0}, {1, 1});
    // Each offset is measured from its own anchor: the lower corner lands at (340 + 10, 810 + 20)
    // and the upper one at (740 - 30, 1110 - 40). Each setter must leave the other corner alone,
    // or the second call would undo the first.
    r.setOffsetMin({10, 20});
    r.setOffsetMax({-30, -40});
    EXPECT_FLOAT_EQ(r.rect().width, 400 - 10 - 30);
    EXPECT_FLOAT_EQ(r.rect().height, 300 - 20 - 40);
    expectNear(r.worldCorners()[0], {350, 830, 0});
    expectNear(r.worldCorners()[2], {710, 1070, 0});
    EXPECT_EQ(r.offsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(r.offsetMax(), (Vec2{-30, -40}));
}

TEST_F(RectTransformTest, ResizingTheParentMovesAnchoredChildrenAtOnce) {
    SceneObject& corner = rect("Corner", parent, {20, 20});
    rt(corner).setAnchors({1, 1}, {1, 1});
    rt(corner).setAnchoredPosition({-10, -10});
    SceneObject& fill = rect("Fill", parent, {0, 0});
    rt(fill).setAnchors({0, 0}, {1, 1});
    SceneObject& grandchild = rect("Dot", &fill, {4, 4});
    rt(grandchild).setAnchors({0, 0}, {0, 0});

    rt(*parent).setSizeDelta({600, 500});  // now x 240..840, y 710..1210
    // No frame() comes first, so the new size must reach the children, and the grandchild through
    // the stretched fill, by the time they are read. The corner child is 10 in from (840, 1210).
    expectNear(corner.transform().position(), {830, 1200, 0});
    EXPECT_FLOAT_EQ(rt(fill).rect().width, 600);
    expectNear(grandchild.transform().position(), {240, 710, 0});
    EXPECT_EQ(rt(corner).anchoredPosition(), (Vec2{-10, -10}));
}

TEST_F(RectTransformTest, CodeThatMovesTheTransformIsAdoptedAndSurvivesLayout) {
    SceneObject& tile = rect("Tile", parent, {50, 50}, {0, 0});
    tile.transform().setPosition({600, 1000, 0});
    EXPECT_EQ(rt(tile).anchoredPosition(), (Vec2{60, 40}));
    frame();  // the layout step must not put it back
    expectNear(tile.transform().position(), {600, 1000, 0});

    // The next move through the rectangle starts from there.
    rt(tile).setAnchoredPosition(rt(tile).anchoredPosition() + Vec2{5, 0});
    expectNear(tile.transform().position(), {605, 1000, 0});
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldSpotOrTheAnchoredPosition) {
    SceneObject& other = rect("Other", nullptr, {200, 200}, {-300, 0});  // centred at (240, 960)
    SceneObject& a = rect("A", parent, {10, 10}, {20, 0});
    SceneObject& b = rect("B", parent, {10, 10}, {20, 0});

    // The second argument chooses what survives. With true the world spot stays and the offset is
    // reworked against the new parent's centre: 560 - 240 = 320. With false the offset stays, so b
    // lands at 240 + 20 = 260.
    a.setParent(&other, true);
    EXPECT_EQ(rt(a).anchoredPosition(), (Vec2{320, 0}));
    expectNear(a.transform().position(), {560, 960, 0});

    b.setParent(&other, false);
    frame();
    EXPECT_EQ(rt(b).anchoredPosition(), (Vec2{20, 0}));
    expectNear(b.transform().position(), {260, 960, 0});
}

TEST_F(RectTransformTest, ARectangleUnderAPlainObjectUsesAnEmptyParentRectangle) {
    SceneObject& plain = world.createObject("Plain");
    plain.transform().setLocalPosition({100, 100, 0});
    SceneObject& child = world.createObject("Child", &plain);
    auto* r = child.addComponent<RectTransform>();
    r->setAnchors({0, 0}, {1, 1});
    r->setSizeDelta({30, 40});
    r->setAnchoredPosition({5, 5});
    // There is no parent span to stretch over, so the size is sizeDelta alone, and the offset
    // counts from the parent's position: 100 + 5 = 105.
    EXPECT_EQ(r->rect().size(), (Vec2{30, 40}));
    expectNear(child.transform().position(), {105, 105, 0});
}

struct ScalerCase {
    int screenW, screenH;
    Vec2 reference;
    float match;
    float factor;
};

TEST_F(RectTransformTest, CanvasScalerGivesTheCanvasSizeFromTheScreen) {
    auto* scaler = canvasObject->addComponent<CanvasScaler>();
    // match blends the width and height ratios in log space, 0 for width and 1 for height. For
    // 1440x1280 the ratios are 2 and 1; their logs 1 and 0 average to 0.5, giving 2^0.5, where a
    // plain average would give 1.5.
    const ScalerCase cases[] = {
        {1080, 1920, {720, 1280}, 0, 1.5f},
        {1080, 1920, {720, 1280}, 1, 1.5f},
        {1080, 2400, {720, 1280}, 0, 1.5f},
        {1080, 2400, {720, 1280}, 1, 1.875f},
        {1440, 1280, {720, 1280}, 0.5f, std::sqrt(2.0f)},
        {720, 1280, {0, 1280}, 0, 1},  // a broken reference falls back to 1
    };
    for (const ScalerCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenW) + "x" + std::to_string(c.screenH));
        Screen::setSize(c.screenW, c.screenH);
        scaler->setReferenceResolution(c.reference);
        scaler->setMatchWidthOrHeight(c.match);
        frame();
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4f);
        EXPECT_NEAR(canvas->size().x, c.screenW / c.factor, 1e-2f);
        EXPECT_NEAR(canvas->size().y, c.screenH / c.factor, 1e-2f);
        // The canvas's top-right corner is the screen's.
        const Vec3 topRight = rt(*canvasObject).worldCorners()[2];
        EXPECT_NEAR(topRight.x, static_cast<float>(c.screenW), 1e-2f);
        EXPECT_NEAR(topRight.y, static_cast<float>(c.screenH), 1e-2f);
    }
}

// The scaler keeps its last factor: each of the values it comes from, changed alone, gives the factor
// worked out afresh, to the bit.
TEST_F(RectTransformTest, TheKeptScaleFactorFollowsEachValueItComesFrom) {
    auto* scaler = canvasObject->addComponent<CanvasScaler>();
    // The comparison below is bitwise, so the order of operations here matters: a rearranged
    // formula could round differently in the last bit.
    const auto fresh = [&] {
        const Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
        const Vec2 reference = scaler->referenceResolution();
        const float logWidth = std::log2(screen.x / reference.x);
        const float logHeight = std::log2(screen.y / reference.y);
        return std::exp2(logWidth + (logHeight - logWidth) * scaler->matchWidthOrHeight());
    };
    const auto expectFresh = [&](const char* what) {
        SCOPED_TRACE(what);
        frame();
        const float expected = fresh();
        const float kept = canvas->scaleFactor();
        EXPECT_EQ(std::memcmp(&kept, &expected, sizeof(float)), 0) << kept << " vs " << expected;
        EXPECT_NEAR(canvas->size().x, static_cast<float>(Screen::width()) / expected, 1e-2f);
    };
    scaler->setReferenceResolution({720, 1280});
    scaler->setMatchWidthOrHeight(0.25f);
    expectFresh("first read");
    // No input changes before this read, so it covers handing back the kept value. After it each
    // step changes a single input, so one that went unnoticed could not hide behind another.
    expectFresh("read again");
    Screen::setSize(1000, 1920);
    expectFresh("screen width");
    Screen::setSize(1000, 2100);
    expectFresh("screen height");
    scaler->setReferenceResolution({640, 1280});
    expectFresh("reference width");
    scaler->setReferenceResolution({640, 1000});
    expectFresh("reference height");
    scaler->setMatchWidthOrHeight(0.75f);
    expectFresh("match");
}

TEST_F(RectTransformTest, ScaledCanvasMapsScreenPointsToCanvasUnits) {
    auto* scaler = canvasObject->addComponent<CanvasScaler>();
    scaler->setReferenceResolution({540, 960});
    frame();
    // 1080 / 540 and 1920 / 960 are both 2, so the factor is the same whatever the match setting.
    ASSERT_FLOAT_EQ(canvas->scaleFactor(), 2);
    EXPECT_EQ(canvas->screenToCanvas({1080, 1920}), (Vec2{540, 960}));
    // A child anchored to the top-right corner, 10 canvas units in, is 20 pixels in on the screen.
    SceneObject& badge = rect("Badge", canvasObject, {10, 10});
    rt(badge).setAnchors({1, 1}, {1, 1});
    rt(badge).setAnchoredPosition({-10, -10});
    expectNear(badge.transform().position(), {1060, 1900, 0});
}

}  // namespace
