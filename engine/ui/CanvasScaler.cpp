#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/base/SameBits.h"
#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(CanvasScaler)

float CanvasScaler::scaleFactorFor(Vec2 screenSize) const {
    const Inputs now{screenSize, referenceResolution_, matchWidthOrHeight_};
    if (kept_ && sameBits(now, keptFrom_)) return keptFactor_;
    keptFactor_ = workOutScaleFactor(screenSize);
    keptFrom_ = now;
    kept_ = true;
    return keptFactor_;
}

float CanvasScaler::workOutScaleFactor(Vec2 screenSize) const {
    // A broken reference (zero or negative) from a template must not give an infinite canvas.
    if (referenceResolution_.x <= 0 || referenceResolution_.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0)
        return 1;
    // Blended in log space, so that 2x wider and 2x taller with match 0.5 gives exactly 2x.
    const float logWidth = std::log2(screenSize.x / referenceResolution_.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution_.y);
    const float match = clamp01(matchWidthOrHeight_);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace engine
