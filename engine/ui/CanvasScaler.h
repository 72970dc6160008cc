// Scales a canvas with the screen: the canvas keeps a reference resolution and grows or shrinks by a
// factor that blends the width ratio and the height ratio (0 follows the width, 1 the height).
#pragma once

#include "engine/base/Math.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

class CanvasScaler : public Component {
public:
    Vec2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(Vec2 v) { referenceResolution_ = v; }
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void setMatchWidthOrHeight(float v) { matchWidthOrHeight_ = clamp01(v); }

    // Screen pixels per canvas unit for a screen of that size. The last factor is kept with the values
    // it came from and handed back while they hold the same bits.
    float scaleFactorFor(Vec2 screenSize) const;

    FIELDS_PRIVATE(Component, referenceResolution, matchWidthOrHeight)

private:
    Vec2 referenceResolution_{800, 600};
    float matchWidthOrHeight_ = 0;

    float workOutScaleFactor(Vec2 screenSize) const;
    struct Inputs {
        Vec2 screenSize;
        Vec2 referenceResolution;
        float match;
    };
    mutable bool kept_ = false;
    mutable Inputs keptFrom_{};
    mutable float keptFactor_ = 1;
};

}  // namespace engine
