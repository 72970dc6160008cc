// Where content sits inside a rectangle: texts align by it, layout groups place their children by it.
#pragma once

#include "engine/base/Math.h"
#include "engine/base/Reflect.h"

namespace engine {

NAMED_ENUM(TextAnchor, int, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
           LowerLeft, LowerCenter, LowerRight)

// The anchor as fractions: x from the left (0, 0.5, 1), y from the top (0, 0.5, 1).
inline Vec2 anchorFractionsFromTopLeft(TextAnchor a) {
    const int i = static_cast<int>(a);
    const int column = (i >= 0 && i < 9) ? i % 3 : 0;
    const int row = (i >= 0 && i < 9) ? i / 3 : 0;
    return {column * 0.5f, row * 0.5f};
}

}  // namespace engine
