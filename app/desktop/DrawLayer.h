// One layer of the desktop picture (the world through the cameras, the interface canvases, overlays),
// drawn in order each frame. A layer drawn on top may take the pointer before the game sees it.
#pragma once

#include "engine/base/Math.h"

namespace engine {
class World;
}

namespace desktop {

class Painter;

enum class PointerPhase { Down, Move, Up };

class DrawLayer {
public:
    virtual ~DrawLayer() = default;
    virtual void draw(engine::World& world, Painter& painter) = 0;
    // A press the layer takes (true) keeps the moves and the release of that gesture too.
    virtual bool pointer(engine::World& /*world*/, PointerPhase /*phase*/, engine::Vec2 /*screen*/) {
        return false;
    }
    // The renderer lost every texture (a graphics device reset); cached ones must be made again.
    virtual void texturesLost() {}
    // A mouse wheel turn over the point (pixels, positive towards the end of the contents); true if taken.
    virtual bool wheel(engine::World& /*world*/, engine::Vec2 /*screen*/, float /*pixels*/) { return false; }
};

}  // namespace desktop
