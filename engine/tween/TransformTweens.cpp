/*
 * Builds each transform tween from a getter and setter pair, an end value and a duration. The
 * public functions only choose the property and the axis; whole() and oneAxis() pass them on to
 * the shared property tween with the scene object as target. Rotations add a step that moves the
 * end angles once the start is known, so that each takes the short way.
 */
#include "engine/tween/TransformTweens.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/tween/PropertyTween.h"

namespace engine {

namespace {

// A vector property of a transform, by its getter and setter.
struct Vec3Property {
    // Both members must belong to the same property, since the start is read through `get` and
    // every step is written through `set`. A mixed pair, such as world with local, would make the
    // transform jump at the first step.
    Vec3 (Transform::*get)() const;
    void (Transform::*set)(Vec3);
};
constexpr Vec3Property kPosition{&Transform::position, &Transform::setPosition};
constexpr Vec3Property kLocalPosition{&Transform::localPosition, &Transform::setLocalPosition};
constexpr Vec3Property kLocalScale{&Transform::localScale, &Transform::setLocalScale};
constexpr Vec3Property kRotation{&Transform::eulerAngles, &Transform::setEulerAngles};
constexpr Vec3Property kLocalRotation{&Transform::localEulerAngles, &Transform::setLocalEulerAngles};

// Transform tweens have the transform's scene object as target.
TweenHandle whole(Transform& t, Vec3Property p, Vec3 end, float duration,
                  ValueTween<Vec3>::EndAdjuster adjust = {}) {
    return detail::tweenProperty(t, p.get, p.set, end, duration, t.sceneObject(), std::move(adjust));
}

TweenHandle oneAxis(Transform& t, Vec3Property p, int axis, float end, float duration) {
    return detail::tweenPropertyAxis(t, p.get, p.set, axis, end, duration, t.sceneObject());
}

// Gives an angle equal to `to` in direction but at most 180 degrees from `from`. From 350 to 10
// the difference is -340, which becomes 20, so the result is 370. From 0 to 360 the difference is
// 0, so a full turn does not move at all.
float shortWay(float from, float to) {
    // fmod leaves d between -360 and 360, both excluded, so a single correction of 360 is enough.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return from + d;
}

// The new end may lie outside 0 to 360; it must stay so, or the tween would run the long way
// round.
void shortestTurn(const Vec3& start, Vec3& end) {
    end = {shortWay(start.x, end.x), shortWay(start.y, end.y), shortWay(start.z, end.z)};
}

}  // namespace

TweenHandle tweenMove(Transform& t, Vec3 end, float duration) {
    // Writes all three axes at every step, so it overrides a one-axis move of the same transform
    // running beside it.
    return whole(t, kPosition, end, duration);
}
TweenHandle tweenMoveX(Transform& t, float end, float duration) {
    return oneAxis(t, kPosition, 0, end, duration);
}
TweenHandle tweenMoveY(Transform& t, float end, float duration) {
    return oneAxis(t, kPosition, 1, end, duration);
}
TweenHandle tweenMoveZ(Transform& t, float end, float duration) {
    return oneAxis(t, kPosition, 2, end, duration);
}

TweenHandle tweenLocalMove(Transform& t, Vec3 end, float duration) {
    return whole(t, kLocalPosition, end, duration);
}
TweenHandle tweenLocalMoveX(Transform& t, float end, float duration) {
    return oneAxis(t, kLocalPosition, 0, end, duration);
}
TweenHandle tweenLocalMoveY(Transform& t, float end, float duration) {
    return oneAxis(t, kLocalPosition, 1, end, duration);
}
TweenHandle tweenLocalMoveZ(Transform& t, float end, float duration) {
    return oneAxis(t, kLocalPosition, 2, end, duration);
}

TweenHandle tweenScale(Transform& t, Vec3 end, float duration) {
    return whole(t, kLocalScale, end, duration);
}
TweenHandle tweenScale(Transform& t, float uniformEnd, float duration) {
    // Only the end is uniform. From (1, 2, 1) to 3, a linear tween stands at (2, 2.5, 2) halfway.
    return tweenScale(t, Vec3{uniformEnd, uniformEnd, uniformEnd}, duration);
}
TweenHandle tweenScaleX(Transform& t, float end, float duration) {
    return oneAxis(t, kLocalScale, 0, end, duration);
}
TweenHandle tweenScaleY(Transform& t, float end, float duration) {
    return oneAxis(t, kLocalScale, 1, end, duration);
}
TweenHandle tweenScaleZ(Transform& t, float end, float duration) {
    return oneAxis(t, kLocalScale, 2, end, duration);
}

TweenHandle tweenRotate(Transform& t, Vec3 endDegrees, float duration) {
    // Each angle is shortened by itself, so the three together need not be the shortest rotation
    // in space.
    return whole(t, kRotation, endDegrees, duration, shortestTurn);
}
TweenHandle tweenLocalRotate(Transform& t, Vec3 endDegrees, float duration) {
    return whole(t, kLocalRotation, endDegrees, duration, shortestTurn);
}

}  // namespace engine
