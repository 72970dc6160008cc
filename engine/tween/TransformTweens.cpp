#include "engine/tween/TransformTweens.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace {

using Vec3Get = Vec3 (Transform::*)() const;
using Vec3Set = void (Transform::*)(Vec3);

TweenHandle whole(Transform& t, Vec3Get get, Vec3Set set, Vec3 end, float duration,
                  ValueTween<Vec3>::EndAdjuster adjust = {}) {
    Transform* tr = &t;
    auto node = std::make_shared<ValueTween<Vec3>>([tr, get] { return (tr->*get)(); },
                                                   [tr, set](const Vec3& v) { (tr->*set)(v); }, end, duration,
                                                   std::move(adjust));
    node->setTarget(&t.sceneObject());
    return Tween::start(std::move(node));
}

float& axisOf(Vec3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// One axis, read and written fresh at every step so that tweens of other axes run beside it.
TweenHandle oneAxis(Transform& t, Vec3Get get, Vec3Set set, int axis, float end, float duration) {
    Transform* tr = &t;
    const auto read = [tr, get, axis] {
        Vec3 v = (tr->*get)();
        return axisOf(v, axis);
    };
    const auto write = [tr, get, set, axis](float value) {
        Vec3 v = (tr->*get)();
        axisOf(v, axis) = value;
        (tr->*set)(v);
    };
    return Tween::to(read, write, end, duration).setTarget(t.sceneObject());
}

float shortWay(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return from + d;
}

void shortestTurn(const Vec3& start, Vec3& end) {
    end = {shortWay(start.x, end.x), shortWay(start.y, end.y), shortWay(start.z, end.z)};
}

}  // namespace

TweenHandle tweenMove(Transform& t, Vec3 end, float duration) {
    return whole(t, &Transform::position, &Transform::setPosition, end, duration);
}
TweenHandle tweenMoveX(Transform& t, float end, float duration) {
    return oneAxis(t, &Transform::position, &Transform::setPosition, 0, end, duration);
}
TweenHandle tweenMoveY(Transform& t, float end, float duration) {
    return oneAxis(t, &Transform::position, &Transform::setPosition, 1, end, duration);
}
TweenHandle tweenMoveZ(Transform& t, float end, float duration) {
    return oneAxis(t, &Transform::position, &Transform::setPosition, 2, end, duration);
}

TweenHandle tweenLocalMove(Transform& t, Vec3 end, float duration) {
    return whole(t, &Transform::localPosition, &Transform::setLocalPosition, end, duration);
}
TweenHandle tweenLocalMoveX(Transform& t, float end, float duration) {
    return oneAxis(t, &Transform::localPosition, &Transform::setLocalPosition, 0, end, duration);
}
TweenHandle tweenLocalMoveY(Transform& t, float end, float duration) {
    return oneAxis(t, &Transform::localPosition, &Transform::setLocalPosition, 1, end, duration);
}
TweenHandle tweenLocalMoveZ(Transform& t, float end, float duration) {
    return oneAxis(t, &Transform::localPosition, &Transform::setLocalPosition, 2, end, duration);
}

TweenHandle tweenScale(Transform& t, Vec3 end, float duration) {
    return whole(t, &Transform::localScale, &Transform::setLocalScale, end, duration);
}
TweenHandle tweenScale(Transform& t, float uniformEnd, float duration) {
    return tweenScale(t, Vec3{uniformEnd, uniformEnd, uniformEnd}, duration);
}
TweenHandle tweenScaleX(Transform& t, float end, float duration) {
    return oneAxis(t, &Transform::localScale, &Transform::setLocalScale, 0, end, duration);
}
TweenHandle tweenScaleY(Transform& t, float end, float duration) {
    return oneAxis(t, &Transform::localScale, &Transform::setLocalScale, 1, end, duration);
}
TweenHandle tweenScaleZ(Transform& t, float end, float duration) {
    return oneAxis(t, &Transform::localScale, &Transform::setLocalScale, 2, end, duration);
}

TweenHandle tweenRotate(Transform& t, Vec3 endDegrees, float duration) {
    return whole(t, &Transform::eulerAngles, &Transform::setEulerAngles, endDegrees, duration, shortestTurn);
}
TweenHandle tweenLocalRotate(Transform& t, Vec3 endDegrees, float duration) {
    return whole(t, &Transform::localEulerAngles, &Transform::setLocalEulerAngles, endDegrees, duration,
                 shortestTurn);
}

}  // namespace engine
