// Making tweens. Every tween and sequence plays in the current world's tween system from its next tween
// step (see TweenSystem.h for the frame it starts in) and leaves play when it completes.
//
//     Tween::to([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 0.5f).setEase(Ease::InQuad);
//     Sequence s = Tween::sequence();
//     s.append(tweenScale(t, rest * 0.9f, 0.1f)).append(tweenScale(t, rest, 0.05f));
#pragma once

#include <memory>
#include <utility>

#include "engine/tween/Sequence.h"
#include "engine/tween/ValueTween.h"

namespace engine {

struct Tween {
    // A tween of any value from what `get` reads when it starts to `end` over `duration` seconds,
    // written through `set`. Without a target it runs until it ends; give the object whose life bounds
    // it with setTarget (the helpers for transforms and interface parts do so).
    template <class Getter, class Setter, class T>
    static TweenHandle to(Getter get, Setter set, T end, float duration) {
        static_assert(isTweenable<T>, "a tween carries float, Vec2, Vec3 or Color");
        return start(std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end, duration));
    }

    // An empty sequence to fill with append, join, insert and callbacks.
    static Sequence sequence();

    // Puts a made node into play.
    static TweenHandle start(std::shared_ptr<TweenNode> node);
};

}  // namespace engine
