// A copy of the object's graphic drawn behind it, shifted by effectDistance, in effectColor. With
// useGraphicAlpha the copy's alpha is also multiplied by the graphic's own alpha, so fading the text
// fades its shadow with it.
#pragma once

#include "engine/base/Math.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {

class Shadow : public Component {
public:
    Color effectColor() const { return effectColor_; }
    void setEffectColor(Color c) { effectColor_ = c; }
    Vec2 effectDistance() const { return effectDistance_; }
    void setEffectDistance(Vec2 d) { effectDistance_ = d; }
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void setUseGraphicAlpha(bool v) { useGraphicAlpha_ = v; }

    // The colour to draw with over a graphic of the given alpha.
    Color drawColor(float graphicAlpha) const;

    FIELDS_PRIVATE(Component, effectColor, effectDistance, useGraphicAlpha)

private:
    Color effectColor_{0, 0, 0, 0.5f};
    Vec2 effectDistance_{1, -1};
    bool useGraphicAlpha_ = true;
};

}  // namespace engine
