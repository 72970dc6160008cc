// Tweens of interface parts: the anchored position of a rectangle (whole or one axis), the colour and
// alpha of a graphic (image or text), the effect colour of a text's shadow or outline, and the alpha of
// a canvas group. The rectangle is its object's transform, so anchored-position tweens have the scene
// object as target (as position and scale tweens do); colour and alpha tweens have the part they
// colour. Alpha tweens keep red, green and blue as they stand at each step.
#pragma once

#include "engine/base/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class Shadow;

TweenHandle tweenAnchorPos(RectTransform& rect, Vec2 end, float duration);
TweenHandle tweenAnchorPosX(RectTransform& rect, float end, float duration);
TweenHandle tweenAnchorPosY(RectTransform& rect, float end, float duration);

TweenHandle tweenColor(Graphic& graphic, Color end, float duration);
TweenHandle tweenFade(Graphic& graphic, float endAlpha, float duration);

// An outline is a shadow, so this recolours outlines too.
TweenHandle tweenColor(Shadow& effect, Color end, float duration);

TweenHandle tweenFade(CanvasGroup& group, float endAlpha, float duration);

}  // namespace engine
