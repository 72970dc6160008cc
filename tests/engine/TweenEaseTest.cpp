/*
 * Checks the easing curves that evaluateEase computes, calling it directly with no world or tween
 * around it. Two of the tests walk entriesOf<Ease>(), so they pick up a curve added to that
 * enumeration without an edit. The other two use tables written by hand, one of single points and
 * one of curve families, where a new curve needs its own rows. The tests share no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// The ends are compared without a tolerance, so a formula that only comes close, such as 2^-10 for
// an exponential curve at 0, has to be pinned there. Input outside 0 to 1 gives the nearer end.
TEST(TweenEase, EveryCurveLandsExactlyOnZeroAndOne) {
    for (const auto& [ease, name] : entriesOf<Ease>()) {
        SCOPED_TRACE(std::string(name));
        EXPECT_EQ(evaluateEase(ease, 0), 0.0f);
        EXPECT_EQ(evaluateEase(ease, 1), 1.0f);
        EXPECT_EQ(evaluateEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(evaluateEase(ease, 1.5f), 1.0f);
        // NaN fails every ordered comparison, so a clamp that only tests t < 0 and t > 1 would let
        // it through.
        EXPECT_EQ(evaluateEase(ease, std::numeric_limits<float>::quiet_NaN()), 0.0f);
    }
}

struct CurvePoint {
    Ease ease;
    float t;
    float expected;
};

TEST(TweenEase, CurvesFollowTheirFormulas) {
    // The values can be worked by hand: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125. OutBounce
    // has several rows because it is built from separate arcs, and 0.2, 0.5 and 0.9 lie on
    // different ones.
    const CurvePoint points[] = {
        {Ease::Linear, 0.3f, 0.3f},           {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},    {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},   {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},      {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},      {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f}, {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},      {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.1339746f},     {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutCirc, 0.25f, 0.0669873f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},    {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InElastic, 0.5f, -0.015625f},  {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.5f, 0.5f},     {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},    {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.9f, 0.988125f},   {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(std::string(enumName(p.ease)) + " at " + std::to_string(p.t));
        EXPECT_NEAR(evaluateEase(p.ease, p.t), p.expected, 1e-6f);
    }
}

// Each family's out curve is its in curve turned round, and its in-out curve is point-symmetric.
TEST(TweenEase, OutMirrorsInAndInOutIsSymmetric) {
    // The order within a row matters, since the loop below unpacks it as in, out, in-out.
    const Ease families[][3] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
    };
    for (const auto& [in, out, inOut] : families) {
        SCOPED_TRACE(std::string(enumName(in)));
        for (int i = 1; i < 20; ++i) {
            const float t = i / 20.0f;
            // For the quadratic family at t = 0.25 this reads 0.4375 = 1 - 0.75 * 0.75.
            EXPECT_NEAR(evaluateEase(out, t), 1 - evaluateEase(in, 1 - t), 1e-5f) << t;
            EXPECT_NEAR(evaluateEase(inOut, t), 1 - evaluateEase(inOut, 1 - t), 1e-5f) << t;
        }
        EXPECT_NEAR(evaluateEase(inOut, 0.5f), 0.5f, 1e-6f);
    }
}

TEST(TweenEase, OnlyBackAndElasticLeaveTheRange) {
    for (const auto& [ease, name] : entriesOf<Ease>()) {
        // Starting from 0 and 1 means these move only when a curve really leaves the range.
        float lowest = 0, highest = 1;
        for (int i = 0; i <= 1000; ++i) {
            const float v = evaluateEase(ease, i / 1000.0f);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
        const std::string n(name);
        const bool overshoots = n.find("Back") != std::string::npos || n.find("Elastic") != std::string::npos;
        // The comparison works both ways: a Back or Elastic curve that stays inside the range
        // fails as well. The margin of 1e-4 keeps rounding from counting as overshoot.
        EXPECT_EQ(lowest < -1e-4f || highest > 1 + 1e-4f, overshoots) << n;
    }
}

}  // namespace
