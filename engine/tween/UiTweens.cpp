#include "engine/tween/UiTweens.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"

namespace engine {

namespace {

// One axis of the anchored position, read fresh at every step so that the other axis may move too.
TweenHandle anchorAxis(RectTransform& rect, int axis, float end, float duration) {
    RectTransform* r = &rect;
    const auto get = [r, axis] {
        const Vec2 p = r->anchoredPosition();
        return axis == 0 ? p.x : p.y;
    };
    const auto set = [r, axis](float v) {
        Vec2 p = r->anchoredPosition();
        (axis == 0 ? p.x : p.y) = v;
        r->setAnchoredPosition(p);
    };
    return Tween::to(get, set, end, duration).setTarget(rect.gameObject());
}

}  // namespace

TweenHandle tweenAnchorPos(RectTransform& rect, Vec2 end, float duration) {
    RectTransform* r = &rect;
    return Tween::to([r] { return r->anchoredPosition(); }, [r](Vec2 v) { r->setAnchoredPosition(v); }, end,
                     duration)
        .setTarget(rect.gameObject());
}

TweenHandle tweenAnchorPosX(RectTransform& rect, float end, float duration) {
    return anchorAxis(rect, 0, end, duration);
}

TweenHandle tweenAnchorPosY(RectTransform& rect, float end, float duration) {
    return anchorAxis(rect, 1, end, duration);
}

TweenHandle tweenColor(Graphic& graphic, Color end, float duration) {
    Graphic* g = &graphic;
    return Tween::to([g] { return g->color(); }, [g](Color c) { g->setColor(c); }, end, duration)
        .setTarget(graphic);
}

TweenHandle tweenFade(Graphic& graphic, float endAlpha, float duration) {
    Graphic* g = &graphic;
    return Tween::to([g] { return g->color().a; }, [g](float a) { g->setAlpha(a); }, endAlpha, duration)
        .setTarget(graphic);
}

TweenHandle tweenColor(Shadow& effect, Color end, float duration) {
    Shadow* s = &effect;
    return Tween::to([s] { return s->effectColor(); }, [s](Color c) { s->setEffectColor(c); }, end, duration)
        .setTarget(effect);
}

TweenHandle tweenFade(CanvasGroup& group, float endAlpha, float duration) {
    CanvasGroup* g = &group;
    return Tween::to([g] { return g->alpha(); }, [g](float a) { g->setAlpha(a); }, endAlpha, duration)
        .setTarget(group);
}

}  // namespace engine
