#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "engine/base/SameBits.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

void expectNear(Vec3 a, Vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraFixture : public ::testing::Test {
protected:
    void SetUp() override { Screen::setSize(720, 1280); }
    Camera& makeCamera(bool orthographic, Vec3 position, Vec3 euler) {
        SceneObject& o = world.createObject("Main Camera");
        o.setTag("MainCamera");
        o.transform().setPosition(position);
        o.transform().setEulerAngles(euler);
        auto* cam = o.addComponent<Camera>();
        cam->orthographic = orthographic;
        return *cam;
    }
    World world;
};

}  // namespace

TEST_F(CameraFixture, OrthographicViewShowsSizeUnitsAboveTheCentre) {
    Camera& cam = makeCamera(true, {0, 0, -10}, {0, 0, 0});
    cam.orthographicSize = 8;
    // The camera's axis lands in the middle of the screen; z is the distance in front.
    expectNear(cam.worldToScreenPoint({0, 0, 0}), {360, 640, 10}, 1e-3f);
    // The top edge is orthographicSize above the axis, the right edge size * aspect to the side.
    expectNear(cam.worldToViewportPoint({8 * 720.0f / 1280, 8, 5}), {1, 1, 15}, 1e-5f);
}

TEST_F(CameraFixture, PerspectiveViewNarrowsWithDistance) {
    Camera& cam = makeCamera(false, {0, 0, 0}, {0, 0, 0});
    cam.fieldOfView = 90;
    // At 90 degrees the top edge at distance d lies d above the axis.
    expectNear(cam.worldToViewportPoint({0, 4, 4}), {0.5f, 1, 4}, 1e-5f);
    expectNear(cam.worldToViewportPoint({0, 4, 8}), {0.5f, 0.75f, 8}, 1e-5f);
}

TEST_F(CameraFixture, ScreenAndWorldPointsRoundTripForBothProjections) {
    struct Case {
        bool orthographic;
        Vec3 position, euler;
    };
    const Case cases[] = {
        {true, {0, 3, -20}, {10, 0, 0}},
        {false, {0, 3, -20}, {10, 0, 0}},
        {false, {-15, -20, 2}, {5, 90, 0}},  // looking along +x, like a side view of the fight
        {true, {-15, -20, 2}, {0, 90, 0}},
    };
    const Vec3 points[] = {{0, 0, 0}, {1.5f, -22.06f, 4}, {-3, 2, 7.5f}};
    for (const Case& c : cases) {
        Camera& cam = makeCamera(c.orthographic, c.position, c.euler);
        for (const Vec3& p : points) {
            const Vec3 screen = cam.worldToScreenPoint(p);
            expectNear(cam.screenToWorldPoint(screen), p, 2e-3f);
        }
        // And from the screen: a pixel at a depth comes back to the same pixel and depth.
        const Vec3 pixel{100, 1000, 12};
        expectNear(cam.worldToScreenPoint(cam.screenToWorldPoint(pixel)), pixel, 2e-2f);
        world.destroy(&cam.gameObject());
        world.step(0.016);
    }
}

TEST_F(CameraFixture, MatricesAgreeWithThePointConversions) {
    Camera& cam = makeCamera(false, {2, 1, -6}, {0, 20, 0});
    const Vec3 p{1, 2, 3};
    const Vec3 ndc = (cam.projectionMatrix() * cam.worldToCameraMatrix()).multiplyPoint(p);
    const Vec3 viewport = cam.worldToViewportPoint(p);
    EXPECT_NEAR((ndc.x + 1) / 2, viewport.x, 1e-5f);
    EXPECT_NEAR((ndc.y + 1) / 2, viewport.y, 1e-5f);
    // Camera space looks down -z.
    EXPECT_LT(cam.worldToCameraMatrix().multiplyPoint3x4(p).z, 0);
    expectNear(cam.cameraToWorldMatrix().multiplyPoint3x4(cam.worldToCameraMatrix().multiplyPoint3x4(p)), p,
               1e-4f);
}

TEST_F(CameraFixture, AspectFollowsTheScreen) {
    Camera& cam = makeCamera(true, {}, {});
    EXPECT_FLOAT_EQ(cam.aspect(), 720.0f / 1280);
    Screen::setSize(1920, 1080);
    EXPECT_FLOAT_EQ(cam.aspect(), 1920.0f / 1080);
    expectNear(cam.worldToScreenPoint({0, 5, 1}), {960, 1080, 1}, 1e-3f);
}

TEST_F(CameraFixture, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    SceneObject& ui = world.createObject("UICamera");
    ui.addComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = makeCamera(false, {}, {});
    Camera& second = makeCamera(false, {}, {});
    EXPECT_EQ(Camera::main(), &first);
    first.setEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    second.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

// A camera that draws into an off-screen picture takes the picture's shape, whatever the screen's; a
// picture's size is kept within what can be made. The culling mask says which layers it shows.
TEST_F(CameraFixture, ATargetPictureGivesTheShapeAndTheMaskTheLayers) {
    Camera& cam = makeCamera(false, {}, {});
    auto picture = std::make_shared<RenderTexture>();
    picture->width = 512;
    picture->height = 256;
    cam.targetTexture = picture;
    EXPECT_EQ(cam.pixelWidth(), 512);
    EXPECT_EQ(cam.pixelHeight(), 256);
    EXPECT_FLOAT_EQ(cam.aspect(), 2);
    expectNear(cam.worldToScreenPoint({0, 0, 5}), {256, 128, 5}, 1e-3f);
    for (const auto& [w, h, pw, ph] : {std::tuple{0, -3, 1, 1}, std::tuple{100000, 7, 4096, 7}}) {
        picture->width = w;
        picture->height = h;
        EXPECT_EQ(cam.pixelWidth(), pw);
        EXPECT_EQ(cam.pixelHeight(), ph);
    }
    EXPECT_TRUE(cam.showsLayer(0) && cam.showsLayer(31));
    cam.cullingMask = (1 << 5) | (1 << 9);
    EXPECT_TRUE(cam.showsLayer(9));
    EXPECT_FALSE(cam.showsLayer(0));
    EXPECT_FALSE(cam.showsLayer(-1));
}

// The camera keeps its view matrix and the part of it up to its own turn from read to read: moved,
// turned and shaken in turn, it sees to the bit what a camera made fresh at the same place sees.
TEST_F(CameraFixture, AMovedTurnedAndShakenCameraSeesWhatAFreshCameraSees) {
    struct Step {
        const char* what;
        Vec3 position, euler, offset, offsetEuler;
    };
    const Step steps[] = {
        {"start", {0, 2, -10}, {10, 0, 0}, {}, {}},
        {"moved", {0.5f, 2, -10}, {10, 0, 0}, {}, {}},
        {"moved again", {1.25f, 2.1f, -9}, {10, 0, 0}, {}, {}},
        {"turned", {1.25f, 2.1f, -9}, {12, 5, 0}, {}, {}},
        {"shaken", {1.25f, 2.1f, -9}, {12, 5, 0}, {0.1f, -0.05f, 0}, {0, 0, 2}},
        {"shaken the other way and moved", {1.5f, 2.1f, -9}, {12, 5, 0}, {-0.1f, 0.05f, 0}, {0, 0, -1}},
        {"the shake over", {1.5f, 2.1f, -9}, {12, 5, 0}, {}, {}},
        {"back at the start", {0, 2, -10}, {10, 0, 0}, {}, {}},
    };
    Camera& camera = makeCamera(false, steps[0].position, steps[0].euler);
    const Vec3 target{0.3f, 1.2f, 4};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const Quat offsetTurn = Quat::euler(step.offsetEuler);
        camera.transform().setPosition(step.position);
        camera.transform().setEulerAngles(step.euler);
        camera.setViewOffset(step.offset, offsetTurn);
        Camera& fresh = makeCamera(false, step.position, step.euler);
        fresh.setViewOffset(step.offset, offsetTurn);
        for (int read = 0; read < 2; ++read) {
            EXPECT_TRUE(sameBits(camera.worldToCameraMatrix(), fresh.worldToCameraMatrix()));
            EXPECT_TRUE(sameBits(camera.worldToScreenPoint(target), fresh.worldToScreenPoint(target)));
        }
        fresh.gameObject().setTag("Untagged");
    }
}
