/*
 * Drives the on-screen joystick with injected pointer input and checks the base, the knob and the
 * listeners. A press moves the base under the finger, a drag moves the knob within the base's
 * radius and reports a unit direction, and a release sends the base home at once while the knob
 * glides back. The fixture builds the hierarchy and subscribes to the three events, so tests read
 * recorded directions and counters.
 */
#include <gtest/gtest.h>

#include "core/ui/EzJoyStick.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputInjector.h"

namespace {

// A full-screen touch area carrying the joystick, a base 200 wide and its knob.
struct EzJoyStickTest : ::testing::Test {
    EzJoyStickTest() {
        engine::Screen::setSize(720, 1280);
        engine::SceneObject& ui = world.createObject("UI");
        ui.addComponent<engine::Canvas>();
        engine::SceneObject& pad = world.createObject("Pad", &ui);
        // The pad stays inactive until AreaRect and Thumb are assigned. Activating it earlier
        // would let the joystick start with null references.
        pad.setActive(false);
        auto* padRect = pad.addComponent<engine::RectTransform>();
        // Anchors on opposite corners with a zero size delta stretch the pad over the whole
        // canvas, so a press anywhere lands on it.
        padRect->setAnchors({0, 0}, {1, 1});
        padRect->setSizeDelta({0, 0});
        pad.addComponent<engine::Image>();
        engine::SceneObject& area = world.createObject("Area", &pad);
        auto* areaRect = area.addComponent<engine::RectTransform>();
        areaRect->setSizeDelta({200, 200});
        engine::SceneObject& thumb = world.createObject("Thumb", &area);
        auto* thumbRect = thumb.addComponent<engine::RectTransform>();
        thumbRect->setSizeDelta({60, 60});
        stick = pad.addComponent<EzJoyStick>();
        stick->AreaRect = areaRect;
        stick->Thumb = thumbRect;
        pad.setActive(true);
        stick->AddOnValueChanged([this](engine::Vec2 d) { directions.push_back(d); });
        stick->AddOnDragBegin([this] { ++begins; });
        stick->AddOnDragEnd([this] { ++ends; });
        // One frame runs so that each test begins with a joystick that has already started.
        world.step(1.0 / 60);
    }
    // World positions are used for the base and knob because they can be compared directly with
    // the coordinates given to the pointer.
    engine::Vec3 base() const { return stick->AreaRect->transform().position(); }
    engine::Vec3 knob() const { return stick->Thumb->transform().position(); }

    engine::World world;
    EzJoyStick* stick = nullptr;
    std::vector<engine::Vec2> directions;
    int begins = 0;
    int ends = 0;
};

TEST_F(EzJoyStickTest, TheRadiusIsHalfTheBaseAndTheBaseWaitsAtTheOrigin) {
    // The limit is derived from the base's width: 200 / 2 = 100.
    EXPECT_FLOAT_EQ(stick->RadiusLimit(), 100);
    EXPECT_EQ(base().x, 0);
    EXPECT_EQ(base().y, 0);
    EXPECT_EQ(EzJoyStick::Instance(), stick);
}

TEST_F(EzJoyStickTest, ADragFarAwayPutsTheKnobOnTheRimAndASameWayMoveIsNoNews) {
    engine::InputInjector input(world);
    input.pressAt({300, 400});
    EXPECT_EQ(base().x, 300);  // the base jumps under the finger
    EXPECT_EQ(base().y, 400);
    input.moveTo({300 + 150, 400});
    input.moveTo({300 + 300, 400});  // three radii away
    // The finger is 300 units right of the base, but the knob stops at the radius: 300 + 100 =
    // 400.
    EXPECT_NEAR(knob().x, 400, 1e-3);
    EXPECT_NEAR(knob().y, 400, 1e-3);
    // This must be an ASSERT, since back() on an empty vector is undefined.
    ASSERT_FALSE(directions.empty());
    const size_t told = directions.size();
    EXPECT_NEAR(directions.back().x, 1, 1e-5);
    // The finger comes closer but is still beyond the rim in the same direction, so the direction
    // stays (1, 0) and listeners are not called.
    input.moveTo({300 + 250, 400});
    EXPECT_EQ(directions.size(), told);
    // Seen from the base at (300, 400), the finger is now straight up, which changes the direction
    // to (0, 1).
    input.moveTo({300, 400 + 250});
    EXPECT_NEAR(directions.back().y, 1, 1e-5);
    input.releaseAt({300, 650});
    EXPECT_EQ(base().x, 0);
    EXPECT_EQ(begins, 2);  // the press and the start of the drag
    EXPECT_EQ(ends, 2);
    // Sixty steps make one second, enough for the knob to settle. Its local position is relative
    // to the base, so zero means the centre.
    for (int i = 0; i < 60; ++i) world.step(1.0 / 60);
    EXPECT_NEAR(stick->Thumb->transform().localPosition().length(), 0, 1e-2);  // back to the centre
}

TEST_F(EzJoyStickTest, ClearedListenersHearNothing) {
    // This removes the listeners added by the fixture's constructor, so the recorders stay empty
    // although the drag itself is a normal one.
    stick->ClearAllEvents();
    engine::InputInjector input(world);
    input.dragBetween({300, 400}, {500, 400}, 4);
    EXPECT_TRUE(directions.empty());
    EXPECT_EQ(begins, 0);
}

}  // namespace
