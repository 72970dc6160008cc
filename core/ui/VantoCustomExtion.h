// The game's own tween helpers: the colour of a text shadow, and the press animation every panel button
// plays when clicked.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/base/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Button;
class Shadow;
class Transform;
}  // namespace engine

class VantoCustomExtion {
public:
    // Button key (object name followed by the local y) → the button's resting local scale (kept in the
    // world's services).
    static std::map<std::string, engine::Vec3>& btnScales();

    // From the shadow's present colour to `endValue`; the tween's target is the shadow.
    static engine::TweenHandle DOColor(engine::Shadow& target, engine::Color endValue, float duration);
    // Shrinks the button to 0.9 of its resting scale and back; a press while the button is away from
    // its resting scale does nothing.
    static void DoClick(engine::Button& btn);
    // The squash of a new-skill mark, once every 1.3 s of real time: 1 s of rest, then wide, tall and
    // back in 0.1 s each. `mark` gives the mark while it is still to be animated, else nothing, which
    // ends the loop.
    static void SquashMarkLoop(std::function<engine::Transform*()> mark);
};
