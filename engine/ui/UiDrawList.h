// What a host draws of the interface, in drawing order: every visible image and text of every canvas
// (canvases by sorting order, then tree order; parents before children, earlier siblings first) with its
// corners on the screen, its colour with the canvas groups' alpha applied, and the screen rectangle the
// masks above it clip it to. The same order and the same clipping decide what the pointer hits.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Rect.h"

namespace engine {

class Canvas;
class Graphic;
class World;

struct UiDrawItem {
    const Graphic* graphic = nullptr;  // an Image or a Text (dynamic_cast to tell)
    const Canvas* canvas = nullptr;    // its root canvas
    std::array<Vec2, 4> corners{};     // screen pixels: bottom-left, top-left, top-right, bottom-right
    Color color;                       // the graphic's colour, alpha times the canvas groups' alpha
    float groupAlpha = 1;
    float pixelsPerUnit = 1;   // screen pixels per canvas unit (font sizes, outline distances)
    std::optional<Rect> clip;  // screen rectangle to clip to, when a mask is above
};

std::vector<UiDrawItem> collectUiDrawList(World& world);

}  // namespace engine
