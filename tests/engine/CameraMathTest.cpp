/*
 * Checks the matrix arithmetic behind camera views, then the static screen and frame-rate
 * settings. Matrix results are held against hand-worked points or the identity. The settings tests
 * write values and read back what is kept after clamping. That state is static and outlives a
 * test, and the last test reads the starting values before it sets new ones.
 */
#include <gtest/gtest.h>

#include "engine/base/Mat4.h"
#include "engine/render/Application.h"
#include "engine/render/Screen.h"

using namespace engine;

namespace {

void expectNear(const Mat4& a, const Mat4& b, float tolerance) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], tolerance) << "element " << i;
}

class ScreenFixture : public ::testing::Test {};

}  // namespace

TEST(Mat4, TrsMapsPointsLikeScaleThenRotateThenMove) {
    const Mat4 m = Mat4::trs({1, 2, 3}, Quat::euler({0, 90, 0}), {2, 2, 2});
    // (1,0,0) scaled to (2,0,0), turned 90 degrees about y to (0,0,-2), moved by (1,2,3).
    const Vec3 p = m.multiplyPoint3x4({1, 0, 0});
    EXPECT_NEAR(p.x, 1, 1e-5f);
    EXPECT_NEAR(p.y, 2, 1e-5f);
    EXPECT_NEAR(p.z, 1, 1e-5f);
    // A direction skips the move, so z stays -2 where the point above ended at 3 - 2 = 1.
    const Vec3 v = m.multiplyVector({1, 0, 0});
    EXPECT_NEAR(v.z, -2, 1e-5f);
}

TEST(Mat4, InverseUndoesTransformsAndProjections) {
    const Mat4 cases[] = {
        Mat4::trs({4, -2, 7}, Quat::euler({30, 45, 10}), {1, 2, 0.5f}),
        Mat4::perspective(60, 16.0f / 9, 0.3f, 1000),
        Mat4::ortho(-8, 8, -4.5f, 4.5f, 0.3f, 100),
    };
    for (const Mat4& m : cases) expectNear(m * m.inverse(), Mat4::identity(), 1e-4f);
}

TEST(Mat4, SingularInverseIsIdentity) {
    // A zero y scale makes the determinant 0, so no inverse exists and the fallback is the
    // identity.
    EXPECT_EQ(Mat4::scale({1, 0, 1}).inverse(), Mat4::identity());
}

TEST(Mat4, PerspectiveMapsNearAndFarPlanesToDepthEnds) {
    const Mat4 p = Mat4::perspective(90, 1, 1, 10);
    // multiplyPoint divides by w, which is the distance in front: 1 at the near plane, 10 at the
    // far one.
    EXPECT_NEAR(p.multiplyPoint({0, 0, -1}).z, -1, 1e-5f);
    EXPECT_NEAR(p.multiplyPoint({0, 0, -10}).z, 1, 1e-5f);
    // At 90 degrees the top edge at distance d lies at height d.
    EXPECT_NEAR(p.multiplyPoint({0, 5, -5}).y, 1, 1e-5f);
}

TEST_F(ScreenFixture, SizeResetsTheSafeAreaToTheWholeScreen) {
    Screen::setSize(1080, 2340);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 2340);
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 2340}));
    // Sizes below one are raised to 1, so a width-to-height ratio never divides by zero.
    Screen::setSize(0, -5);
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
}

TEST_F(ScreenFixture, SafeAreaIsClippedToTheScreen) {
    Screen::setSize(1000, 2000);
    Screen::setSafeArea({0, 80, 1000, 1860});
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 80, 1000, 1860}));
    // x runs from -50 to 1950 and is cut to 0..1000; y runs from 1900 to 2400 and is cut at 2000,
    // which leaves a height of 100.
    Screen::setSafeArea({-50, 1900, 2000, 500});
    EXPECT_EQ(Screen::safeArea(), (Rect{0, 1900, 1000, 100}));
    Screen::setSafeArea({10, 10, -5, 20});
    EXPECT_EQ(Screen::safeArea(), (Rect{10, 10, 0, 20}));
}

TEST_F(ScreenFixture, SleepAndFrameRateSettingsAreKept) {
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
    Screen::setSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
    EXPECT_EQ(Application::targetFrameRate(), -1);
    Application::setTargetFrameRate(60);
    EXPECT_EQ(Application::targetFrameRate(), 60);
    Application::setTargetFrameRate(-7);
    EXPECT_EQ(Application::targetFrameRate(), -1);
}
