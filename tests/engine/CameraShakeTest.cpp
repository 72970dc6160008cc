/*
 * Steps a world in fixed frames and checks that a camera shake shows up only as a view offset,
 * runs for a known time and then leaves nothing behind. The fixture builds one tagged camera with
 * a shaker; a test calls shake(), steps the world and reads the offset or the matrices. The frames
 * a test steps by hand are added to the count from framesWhileShaking(), which runs the shake to
 * its end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

class ShakeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SceneObject& o = world.createObject("Main Camera");
        o.setTag("MainCamera");
        o.transform().setPosition({-15, -20, 0});
        o.transform().setEulerAngles({0, 90, 0});
        camera = o.addComponent<Camera>();
        shaker = o.addComponent<CameraShake>();
        // A fixed seed repeats the same shake on each run and lets a second shaker copy it.
        shaker->randomSeed = 3;
        world.step(kFrame);
    }
    // How far the view of a point on the fight's line is from where the unshaken camera shows it.
    float screenShift() const {
        // The camera looks along +x from (-15, -20), so this point is 15 units ahead and 2 below
        // its axis, centred sideways.
        const Vec3 p{0, -22, camera->transform().position().z};
        const Vec3 shown = camera->worldToScreenPoint(p);
        Camera& c = *camera;
        const Vec3 offset = c.viewOffsetPosition();
        const Quat turn = c.viewOffsetRotation();
        // The offset is taken away for one reading only and put back below, so measuring does not
        // disturb a running shake.
        c.setViewOffset({}, {});
        const Vec3 plain = c.worldToScreenPoint(p);
        c.setViewOffset(offset, turn);
        return Vec3::distance(shown, plain);
    }
    // The limit keeps a shake that never ends from hanging the test; a result equal to the limit
    // means it was still running.
    int framesWhileShaking(int limit = 600) {
        int n = 0;
        while (shaker->isShaking() && n < limit) {
            world.step(kFrame);
            ++n;
        }
        return n;
    }
    World world;
    Camera* camera = nullptr;
    CameraShake* shaker = nullptr;
};

}  // namespace

TEST_F(ShakeFixture, AShakeMovesTheViewAndThenReturnsItExactly) {
    const Mat4 still = camera->worldToCameraMatrix();
    shaker->shake();
    world.step(kFrame);
    EXPECT_GT(screenShift(), 1);                                   // pixels
    EXPECT_EQ(camera->transform().position(), Vec3(-15, -20, 0));  // the object itself stays
    // Two strokes of pi / 50 s each.
    EXPECT_NEAR(1 + framesWhileShaking(), 2 * kPi / 50 / kFrame, 1.5);
    // No tolerance here: the offset has to be cleared at the end, not just fade to something
    // small.
    EXPECT_EQ(camera->worldToCameraMatrix(), still);
}

TEST_F(ShakeFixture, AShakeDuringAnotherAddsToItAndTheLastOneEndsIt) {
    shaker->shake();
    world.step(kFrame);
    world.step(kFrame);
    const Vec3 first = camera->viewOffsetPosition();
    // Started two frames late, this shake ends about 2 + 7.5 frames after the first began; three
    // steps are already done when the counting starts.
    shaker->shake();
    world.step(kFrame);
    EXPECT_NE(camera->viewOffsetPosition(), first);
    // The first would end after about 8 frames; the view stays shaken until the second ends.
    EXPECT_NEAR(3 + framesWhileShaking(), 2 + 2 * kPi / 50 / kFrame, 1.5);
    EXPECT_EQ(camera->viewOffsetPosition(), Vec3());
}

TEST_F(ShakeFixture, TheShakeRidesOnTopOfTheCamerasOwnMovement) {
    shaker->shake();
    for (int i = 0; i < 3; ++i) {
        camera->transform().translate({0, 0, 1});  // following the fighters meanwhile
        world.step(kFrame);
    }
    const Vec3 offset = camera->viewOffsetPosition();
    // The camera-to-world matrix takes the origin to the eye. The offset is in the camera's own
    // axes, so it is turned by the camera's rotation before it is added to the position.
    const Vec3 eye = camera->cameraToWorldMatrix().multiplyPoint3x4({});
    EXPECT_NEAR(Vec3::distance(eye, camera->transform().position() + camera->transform().rotation() * offset),
                0, 1e-4f);
    framesWhileShaking();
    EXPECT_EQ(camera->transform().position(), Vec3(-15, -20, 3));
    const Vec3 p{0, -22, 3};
    const Vec3 screen = camera->worldToScreenPoint(p);
    EXPECT_NEAR(screen.x, Screen::width() / 2.0f, 1e-2f);
}

TEST_F(ShakeFixture, StrengthFollowsTheTimeScaleAtTheStartAndRunsInRealTime) {
    // A twin camera with the same settings and seed shakes the same way, but during a hit-stop.
    SceneObject& twin = world.createObject("Twin");
    auto* twinCamera = twin.addComponent<Camera>();
    auto* twinShaker = twin.addComponent<CameraShake>();
    twinShaker->randomSeed = shaker->randomSeed;
    // This shake starts at time scale 1 and the twin's at 0.3. Both then run under 0.3, so a
    // difference in strength can only come from the scale at the moment of shake().
    shaker->shake();
    world.clock().setTimeScale(0.3f);
    twinShaker->shake();
    world.step(kFrame);
    world.step(kFrame);
    const Vec3 full = camera->viewOffsetPosition(), slowed = twinCamera->viewOffsetPosition();
    // Without this check two offsets of zero would pass the ratio tests below.
    ASSERT_GT(full.length(), 0.01f);
    EXPECT_NEAR(slowed.x, 0.3f * full.x, 1e-5f);
    EXPECT_NEAR(slowed.y, 0.3f * full.y, 1e-5f);
    EXPECT_NEAR(slowed.z, 0.3f * full.z, 1e-5f);
    // As long in real time, whatever the time scale.
    EXPECT_NEAR(2 + framesWhileShaking(), 2 * kPi / 50 / kFrame, 1.5);
    EXPECT_FALSE(twinShaker->isShaking());
}

TEST_F(ShakeFixture, ASceneWithoutShakesOrWithBrokenSettingsStaysStill) {
    shaker->numberOfShakes = 0;
    shaker->shake();
    EXPECT_FALSE(shaker->isShaking());
    shaker->numberOfShakes = 1000000;
    shaker->speed = -1;
    shaker->distance = NAN;
    shaker->shake();
    world.step(kFrame);
    EXPECT_EQ(camera->viewOffsetPosition(), Vec3());
    // The limit is raised to a million frames, and a smaller result proves that the shake ended by
    // itself.
    EXPECT_LT(framesWhileShaking(1000000), 1000000);
}
