// A tween of one value read and written through a getter and a setter: the start is read when the tween
// first plays (after its delay), and every step writes the value between start and end.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/base/Math.h"
#include "engine/tween/TweenNode.h"

namespace engine {

// Values a tween can carry.
template <class T>
inline constexpr bool isTweenable = std::is_same_v<T, float> || std::is_same_v<T, Vec2> ||
                                    std::is_same_v<T, Vec3> || std::is_same_v<T, Color>;

// The value at eased progress `e`; exactly `to` at 1 and `from` at 0, whatever the rounding between.
template <class T>
T interpolateTween(const T& from, const T& to, float e) {
    if (e == 1) return to;
    if (e == 0) return from;
    if constexpr (std::is_same_v<T, Color>) {
        return Color::lerp(from, to, e);
    } else {
        return from + (to - from) * e;
    }
}

template <class T>
class ValueTween final : public TweenNode {
    static_assert(isTweenable<T>, "a tween carries float, Vec2, Vec3 or Color");

public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    // Lets a tween change its end once its start is known (angles take the short way round).
    using EndAdjuster = std::function<void(const T& start, T& end)>;

    ValueTween(Getter get, Setter set, T end, float duration, EndAdjuster adjust = {})
        : get_(std::move(get)),
          set_(std::move(set)),
          adjust_(std::move(adjust)),
          end_(end),
          duration_(duration > 0 ? duration : 0) {}

    double loopDuration() const override { return duration_; }

protected:
    void startup() override {
        start_ = get_();
        if (adjust_) adjust_(start_, end_);
    }
    void render(int64_t, double fraction, bool) override {
        set_(interpolateTween(start_, end_, evaluateEase(ease, static_cast<float>(fraction))));
    }

private:
    Getter get_;
    Setter set_;
    EndAdjuster adjust_;
    T start_{};
    T end_;
    double duration_;
};

}  // namespace engine
