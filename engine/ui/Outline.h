// A shadow drawn four times, shifted by effectDistance diagonally in every direction, so the graphic gets
// a border in effectColor. Being a Shadow, code that recolours "every shadow" recolours outlines too.
#pragma once

#include <array>

#include "engine/ui/Shadow.h"

namespace engine {

class Outline : public Shadow {
public:
    // The four offsets the outline is drawn at.
    std::array<Vec2, 4> offsets() const;

    FIELDS_NONE(Shadow)
};

}  // namespace engine
