// Tweens of a transform: world and local position (whole or one axis), local scale (whole, uniform or
// one axis) and rotation as Euler angles in degrees, world or local. Their target is the transform's
// scene object, so Tweens::kill(object) or Tweens::kill(transform) stops them, and destroying the object
// stops them without touching it. One-axis tweens leave the other axes to whoever else moves them.
#pragma once

#include "engine/scene/Transform.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

TweenHandle tweenMove(Transform& transform, Vec3 end, float duration);
TweenHandle tweenMoveX(Transform& transform, float end, float duration);
TweenHandle tweenMoveY(Transform& transform, float end, float duration);
TweenHandle tweenMoveZ(Transform& transform, float end, float duration);

TweenHandle tweenLocalMove(Transform& transform, Vec3 end, float duration);
TweenHandle tweenLocalMoveX(Transform& transform, float end, float duration);
TweenHandle tweenLocalMoveY(Transform& transform, float end, float duration);
TweenHandle tweenLocalMoveZ(Transform& transform, float end, float duration);

TweenHandle tweenScale(Transform& transform, Vec3 end, float duration);
TweenHandle tweenScale(Transform& transform, float uniformEnd, float duration);
TweenHandle tweenScaleX(Transform& transform, float end, float duration);
TweenHandle tweenScaleY(Transform& transform, float end, float duration);
TweenHandle tweenScaleZ(Transform& transform, float end, float duration);

// Each angle turns the short way (at most 180 degrees) from where it starts.
TweenHandle tweenRotate(Transform& transform, Vec3 endDegrees, float duration);
TweenHandle tweenLocalRotate(Transform& transform, Vec3 endDegrees, float duration);

}  // namespace engine
