// A sprite (or a plain colour without one) stretched over the rectangle. Filled images show only a part,
// fillAmount from 0 to 1, growing from the fill origin: health bars, cooldown wipes.
#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    NAMED_ENUM_NESTED(Type, int, Simple, Filled)
    // Horizontal: origin 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the
    // top. Radial360: clockwise from the top (origin 0), right (1), bottom (2) or left (3).
    NAMED_ENUM_NESTED(FillMethod, int, Horizontal, Vertical, Radial360)

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<const Sprite> s) { sprite_ = std::move(s); }
    // Named imageType in templates, where "type" names the component.
    Type type() const { return imageType_; }
    void setType(Type t) { imageType_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int o) { fillOrigin_ = o; }
    // Values read from a template are kept in range here (a NaN counts as empty).
    float fillAmount() const { return fillAmount_ >= 0 ? (fillAmount_ <= 1 ? fillAmount_ : 1) : 0; }
    void setFillAmount(float v) { fillAmount_ = v >= 0 ? (v <= 1 ? v : 1) : 0; }

    FIELDS_PRIVATE(Graphic, sprite, imageType, fillMethod, fillOrigin, fillAmount)

private:
    std::shared_ptr<const Sprite> sprite_;
    Type imageType_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
};

}  // namespace engine
