/*
 * Builds each interface tween from a getter, a setter, an end value and a duration, passed to
 * shared property helpers. The last argument is the target, which decides what Tweens::kill must
 * be given to find the tween: the scene object for anchored positions, the part itself for colour
 * and alpha.
 */
#include "engine/tween/UiTweens.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/PropertyTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"

namespace engine {

TweenHandle tweenAnchorPos(RectTransform& rect, Vec2 end, float duration) {
    return detail::tweenProperty(rect, &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition,
                                 end, duration, rect.gameObject());
}

TweenHandle tweenAnchorPosX(RectTransform& rect, float end, float duration) {
    // The argument 0 stands for x here, as 1 does for y below.
    return detail::tweenPropertyAxis(rect, &RectTransform::anchoredPosition,
                                     &RectTransform::setAnchoredPosition, 0, end, duration,
                                     rect.gameObject());
}

TweenHandle tweenAnchorPosY(RectTransform& rect, float end, float duration) {
    return detail::tweenPropertyAxis(rect, &RectTransform::anchoredPosition,
                                     &RectTransform::setAnchoredPosition, 1, end, duration,
                                     rect.gameObject());
}

// Carries all four channels, so a tweenFade on the same graphic writes the same alpha, and
// whichever steps later in the frame wins.
TweenHandle tweenColor(Graphic& graphic, Color end, float duration) {
    return detail::tweenProperty(graphic, &Graphic::color, &Graphic::setColor, end, duration, graphic);
}

TweenHandle tweenFade(Graphic& graphic, float endAlpha, float duration) {
    // Reading alpha alone makes this a float tween, so setAlpha is given no red, green or blue
    // from an earlier step.
    const auto alpha = [](const Graphic& g) { return g.color().a; };
    return detail::tweenProperty(graphic, alpha, &Graphic::setAlpha, endAlpha, duration, graphic);
}

TweenHandle tweenColor(Shadow& effect, Color end, float duration) {
    return detail::tweenProperty(effect, &Shadow::effectColor, &Shadow::setEffectColor, end, duration,
                                 effect);
}

TweenHandle tweenFade(CanvasGroup& group, float endAlpha, float duration) {
    return detail::tweenProperty(group, &CanvasGroup::alpha, &CanvasGroup::setAlpha, endAlpha, duration,
                                 group);
}

}  // namespace engine
