// A picture by resource path. The resource store fills it from data/Sprites/...: the image file when
// there is one, otherwise a placeholder colour with a label that the desktop host draws instead.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/base/Math.h"
#include "engine/base/Reflect.h"

namespace engine {

struct Sprite {
    std::string name;                 // resource path, "Sprites/UI/btn_buy"
    std::optional<std::string> file;  // image file on disk, when the store has one
    Color placeholderColor{0.6f, 0.6f, 0.6f, 1};
    std::string label;    // shown on the placeholder
    Vec2 size{100, 100};  // natural size in pixels
    // Nine-slice border in picture pixels (left, bottom, right, top): the corners keep their size and
    // the edges and middle stretch. All zero: the whole picture stretches.
    std::array<float, 4> border{0, 0, 0, 0};

    bool sliced() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }

    FIELDS(NoBase, name, file, placeholderColor, label, size, border)
};

}  // namespace engine
