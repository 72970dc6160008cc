// The one shape behind the transform and interface tweens: a property of one part, read and written
// through its getter and setter, bounded by the life of a target object. Internal to the tween helpers.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/Tween.h"

namespace engine::detail {

// `get(owner)` reads the property and `set(owner, value)` writes it; member functions or callables.
template <class Owner, class Get, class Set, class T>
TweenHandle tweenProperty(Owner& owner, Get get, Set set, T end, float duration, const Object& target,
                          typename ValueTween<T>::EndAdjuster adjust = {}) {
    Owner* o = &owner;
    auto node = std::make_shared<ValueTween<T>>([o, get] { return T(std::invoke(get, *o)); },
                                                [o, set](const T& v) { std::invoke(set, *o, v); }, end,
                                                duration, std::move(adjust));
    node->setTarget(&target);
    return Tween::start(std::move(node));
}

inline float& axisOf(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
inline float& axisOf(Vec3& v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// One axis (0 x, 1 y, 2 z) of a vector property, read and written fresh at every step so that tweens
// of the other axes run beside it.
template <class Owner, class Get, class Set>
TweenHandle tweenPropertyAxis(Owner& owner, Get get, Set set, int axis, float end, float duration,
                              const Object& target) {
    const auto read = [get, axis](Owner& o) {
        auto v = std::invoke(get, o);
        return axisOf(v, axis);
    };
    const auto write = [get, set, axis](Owner& o, float value) {
        auto v = std::invoke(get, o);
        axisOf(v, axis) = value;
        std::invoke(set, o, v);
    };
    return tweenProperty(owner, read, write, end, duration, target);
}

}  // namespace engine::detail
