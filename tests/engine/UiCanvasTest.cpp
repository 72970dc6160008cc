/*
 * Checks how a canvas is placed in front of a camera, how the pointer finds things on it, and what
 * the draw list holds for the renderer. The camera tests share one setup in which the canvas is
 * 960 units tall on a screen of 1080 by 1920 pixels, so one canvas unit covers two pixels. The
 * draw list test uses the plain fixture, where a unit is one pixel. Changes to the scene reach the
 * canvas at a layout step, which some tests run through frame().
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

// Compares by component, so a failure shows which axis is off.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraCanvasTest : public UiFixture {
protected:
    // An orthographic interface camera ten units tall, looking along +z from z = -10.
    CameraCanvasTest() {
        SceneObject& cameraObject = world.createObject("UICamera");
        cameraObject.transform().setPosition({3, 4, -10});
        camera = cameraObject.addComponent<Camera>();
        camera->orthographic = true;
        // This is half the height of the view, so the camera sees y from -1 to 9 around its own 4.
        camera->orthographicSize = 5;
        canvasObject->addComponent<CanvasScaler>()->setReferenceResolution({540, 960});
        // From the camera at z = -10 this puts the canvas plane at z = 0.
        canvas->setPlaneDistance(10);
        canvas->setWorldCamera(camera);
        canvas->setRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    }
    Camera* camera = nullptr;
};

TEST_F(CameraCanvasTest, TheCanvasFillsTheCameraViewOnItsPlane) {
    // 960 canvas units over 10 world units.
    EXPECT_EQ(canvas->size(), (Vec2{540, 960}));
    expectNear(canvasObject->transform().position(), {3, 4, 0});
    EXPECT_NEAR(canvasObject->transform().lossyScale().x, 10.0f / 960, 1e-6f);
    const auto corners = canvasObject->getComponent<RectTransform>()->worldCorners();
    // Bottom left corner: half the view height is 5, and half the width is 5 * 1080 / 1920 =
    // 2.8125.
    expectNear(corners[0], {3 - 5 * 1080.0f / 1920, -1, 0});
    // A slot 96 canvas units right of the centre is one world unit right of it, and the camera
    // shows it at the matching pixel.
    SceneObject& slot = image("Slot", nullptr, {100, 100}, {96, 0});
    expectNear(slot.transform().position(), {4, 4, 0});
    const Vec2 onScreen = canvas->worldToScreen(slot.transform().position());
    // 96 units at two pixels each, right of the screen's centre at 540.
    EXPECT_NEAR(onScreen.x, 540 + 192, 1e-2f);
    EXPECT_NEAR(onScreen.y, 960, 1e-2f);
    expectNear(canvas->screenToWorld(onScreen), {4, 4, 0});
}

TEST_F(CameraCanvasTest, ThePointerHitsAndClicksThroughTheCamera) {
    SceneObject& buy = image("Buy", nullptr, {100, 50}, {-100, -200});
    int clicks = 0;
    buy.addComponent<Button>()->onClick.addListener([&] { ++clicks; });
    // The point is found by projecting the button through the camera, so the ray has to undo that
    // projection to hit it.
    const RaycastResult hit = EventSystem::of(world).raycast(*input.screenPointOf("UI/Buy"));
    ASSERT_EQ(hit.object(), &buy);
    expectNear(hit.worldPosition, buy.transform().position());
    ASSERT_TRUE(input.click("UI/Buy"));
    EXPECT_EQ(clicks, 1);
    // Moving the camera carries the canvas with it at the next layout step.
    camera->transform().setPosition({-7, 0, -10});
    // The canvas follows the camera only during layout; without this frame it would still be at
    // the old place.
    frame();
    expectNear(canvasObject->transform().position(), {-7, 0, 0});
    ASSERT_TRUE(input.click("UI/Buy"));
    EXPECT_EQ(clicks, 2);
}

TEST_F(CameraCanvasTest, APerspectiveCameraPlacesTheCanvasWhereItsViewIsTheCanvasHeight) {
    camera->orthographic = false;
    camera->fieldOfView = 60;
    canvas->setPlaneDistance(20);
    // The visible height at distance d is 2 * d * tan(half the angle), about 23.09 here. The
    // canvas is scaled to fill it, so its units still cover two pixels each.
    const float viewHeight = 2 * 20 * std::tan(30 * kDeg2Rad);
    EXPECT_NEAR(canvasObject->transform().lossyScale().y * canvas->size().y, viewHeight, 1e-3f);
    expectNear(canvasObject->transform().position(), {3, 4, 10});
    SceneObject& tile = image("Tile", nullptr, {100, 100}, {200, 300});
    const Vec2 onScreen = canvas->worldToScreen(tile.transform().position());
    EXPECT_NEAR(onScreen.x, 540 + 200 * 2, 1e-1f);
    EXPECT_NEAR(onScreen.y, 960 + 300 * 2, 1e-1f);
    EXPECT_EQ(EventSystem::of(world).raycast(onScreen).object(), &tile);
}

TEST_F(CameraCanvasTest, WithoutItsCameraTheCanvasIsAnOverlay) {
    world.destroy(&camera->gameObject());
    frame();
    // Without a camera, world units are pixels: the centre is half of 1080 by 1920, and the scale
    // is 1920 / 960 = 2.
    expectNear(canvasObject->transform().position(), {540, 960, 0});
    EXPECT_FLOAT_EQ(canvasObject->transform().lossyScale().x, 2);
    image("Panel", nullptr, {100, 100});
    EXPECT_TRUE(EventSystem::of(world).raycast({540, 960}).isValid());
}

class DrawListTest : public UiFixture {};

TEST_F(DrawListTest, GraphicsComeInDrawOrderWithGroupAlphaAndMaskClips) {
    SceneObject& popupRoot = world.createObject("Popup");
    // The popup is created first but has the higher sorting order, so it has to come last in the
    // list.
    popupRoot.addComponent<Canvas>()->setSortingOrder(5);
    image("PopupBg", &popupRoot, {100, 100});
    SceneObject& panel = image("Panel", nullptr, {400, 400});
    panel.addComponent<CanvasGroup>()->setAlpha(0.5f);
    SceneObject& viewport = image("Viewport", &panel, {200, 200});
    // The viewport clips its children but is not drawn itself, so it is missing from the names
    // below.
    viewport.addComponent<Mask>()->setShowMaskGraphic(false);
    image("Item", &viewport, {100, 100}, {80, 0}).getComponent<Image>()->setColor({1, 0, 0, 0.8f});
    rect("Label", &panel, {100, 20}).addComponent<Text>()->setText("商店");
    image("Hidden", &panel, {10, 10}).setActive(false);
    image("Off", &panel, {10, 10}).getComponent<Image>()->setEnabled(false);

    const std::vector<UiDrawItem> items = collectUiDrawList(world);
    std::vector<std::string> names;
    for (const UiDrawItem& item : items) names.push_back(item.graphic->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"Panel", "Item", "Label", "PopupBg"}));

    const UiDrawItem& item = items[1];
    // The item's own alpha times that of the group: 0.8 * 0.5.
    EXPECT_FLOAT_EQ(item.color.a, 0.4f);
    EXPECT_FLOAT_EQ(item.groupAlpha, 0.5f);
    ASSERT_TRUE(item.clip.has_value());
    EXPECT_EQ(*item.clip, (Rect{440, 860, 200, 200}));
    // The centre is 540 + 80 = 620, so the item spans 570 to 670. The clip ends at 640: corners
    // are given uncut, and the clip travels beside them.
    EXPECT_EQ(item.corners[0], (Vec2{570, 910}));
    EXPECT_EQ(item.corners[2], (Vec2{670, 1010}));
    // The label is a child of the panel and not of the masked viewport.
    EXPECT_FALSE(items[2].clip.has_value());
}

}  // namespace
