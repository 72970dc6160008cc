// Easing curves: how a tween's progress maps onto its value over time.
#pragma once

#include "engine/base/Reflect.h"

namespace engine {

NAMED_ENUM(Ease, int, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
           InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo,
           InOutExpo, InCirc, OutCirc, InOutCirc, InBack, OutBack, InOutBack, InElastic, OutElastic,
           InOutElastic, InBounce, OutBounce, InOutBounce)

// The eased progress for `t` in [0, 1]. Exactly 0 at t <= 0 and exactly 1 at t >= 1 for every curve, so
// a finished tween lands on its end value; back and elastic curves leave [0, 1] in between.
float evaluateEase(Ease ease, float t);

}  // namespace engine
