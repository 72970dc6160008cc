// Draws one fighter as a jointed ink figure seen from the side: shadow, limbs, robe, sash, head and a
// weapon, in a pose of the pose table and the colours of its model's look, facing left or right.
#pragma once

#include <SDL2/SDL.h>

#include "app/desktop/FigurePoses.h"
#include "app/desktop/TextLook.h"

namespace desktop {

class Painter;

class FigurePainter {
public:
    struct Placement {
        SDL_FPoint feet;  // picture pixels of the ground under the figure
        float height;     // picture pixels of a standing figure
        float facing;     // 1: looks to the right, -1: to the left
        float flash;      // 0 to 1: how far the figure is lit up by a hit
    };

    static void draw(Painter& painter, const FigurePose& pose, const FigureLook& look, const Placement& at);
    // "#RRGGBB" as a colour (grey when it is not one).
    static Rgba colour(const std::string& hex);
};

}  // namespace desktop
