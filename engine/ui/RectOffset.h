// Padding inside a rectangle, in canvas units.
#pragma once

#include "engine/base/Reflect.h"

namespace engine {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
    FIELDS(NoBase, left, right, top, bottom)
};

}  // namespace engine
