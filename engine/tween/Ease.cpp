/*
 * Turns a tween's progress into eased progress. evaluateEase() settles both ends itself and hands
 * only values strictly between 0 and 1 to eased(), which picks the formula. The formulas may
 * therefore miss 0 or 1 slightly at their ends, and they need no range checks of their own.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {

constexpr double kPiD = 3.14159265358979323846;
// With this value InBack dips to about -0.1 near t = 0.42, and OutBack rises to about 1.1.
constexpr double kBack = 1.70158;             // overshoot of the back curves
constexpr double kBackInOut = kBack * 1.525;  // the same, spread over both halves
constexpr double kElastic = 2 * kPiD / 3;     // one wobble per 0.3 of the run
// Multiplied by 20 * t in the curve, so one wobble takes 4.5 / 20 = 0.225 of the run.
constexpr double kElasticInOut = 2 * kPiD / 4.5;

double outBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// Curves are worked in double precision and rounded once, so that symmetric curves stay symmetric.
double eased(Ease ease, double t) {
    using std::cos, std::pow, std::sin, std::sqrt;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - cos(t * kPiD / 2);
        case Ease::OutSine:
            return sin(t * kPiD / 2);
        case Ease::InOutSine:
            return -(cos(kPiD * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // Both halves give 0.5 at t = 0.5, so the curve has no jump there. At 0.75 the second
            // half gives 1 - 0.25 / 2 = 0.875.
            return t < 0.5 ? 2 * t * t : 1 - pow(-2 * t + 2, 2) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - pow(1 - t, 3);
        case Ease::InOutCubic:
            return t < 0.5 ? 4 * t * t * t : 1 - pow(-2 * t + 2, 3) / 2;
        case Ease::InQuart:
            return pow(t, 4);
        case Ease::OutQuart:
            return 1 - pow(1 - t, 4);
        case Ease::InOutQuart:
            return t < 0.5 ? 8 * pow(t, 4) : 1 - pow(-2 * t + 2, 4) / 2;
        case Ease::InQuint:
            return pow(t, 5);
        case Ease::OutQuint:
            return 1 - pow(1 - t, 5);
        case Ease::InOutQuint:
            return t < 0.5 ? 16 * pow(t, 5) : 1 - pow(-2 * t + 2, 5) / 2;
        case Ease::InExpo:
            // At t = 0 this would give 1/1024, not 0, which is why evaluateEase() answers the ends
            // itself.
            return pow(2, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - pow(2, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5 ? pow(2, 20 * t - 10) / 2 : (2 - pow(2, -20 * t + 10)) / 2;
        case Ease::InCirc:
            // The root never gets a negative number, because t stays below 1 here.
            return 1 - sqrt(1 - t * t);
        case Ease::OutCirc:
            return sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5 ? (1 - sqrt(1 - 4 * t * t)) / 2 : (sqrt(1 - pow(-2 * t + 2, 2)) + 1) / 2;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return 1 + (kBack + 1) * pow(t - 1, 3) + kBack * pow(t - 1, 2);
        case Ease::InOutBack:
            return t < 0.5 ? pow(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut) / 2
                           : (pow(2 * t - 2, 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
        case Ease::InElastic:
            return -pow(2, 10 * t - 10) * sin((t * 10 - 10.75) * kElastic);
        case Ease::OutElastic:
            return pow(2, -10 * t) * sin((t * 10 - 0.75) * kElastic) + 1;
        case Ease::InOutElastic:
            return t < 0.5 ? -(pow(2, 20 * t - 10) * sin((20 * t - 11.125) * kElasticInOut)) / 2
                           : pow(2, -20 * t + 10) * sin((20 * t - 11.125) * kElasticInOut) / 2 + 1;
        case Ease::InBounce:
            // The out curve mirrored in both time and value.
            return 1 - outBounce(1 - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5 ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    // Reached only by a number that names no curve, which then runs linearly.
    return t;
}

}  // namespace

float evaluateEase(Ease ease, float t) {
    if (!(t > 0)) return 0;  // NaN counts as not begun
    if (t >= 1) return 1;
    return static_cast<float>(eased(ease, t));
}

}  // namespace engine
