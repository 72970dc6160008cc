// Draws the immediate-mode debug view's draw list on top of the game, and hands it the clicks and
// wheel scrolls that land on its items.
#pragma once

#include "app/desktop/DrawLayer.h"

namespace desktop {

class DebugViewLayer : public DrawLayer {
public:
    void draw(engine::World& world, Painter& painter) override;
    bool pointer(engine::World& world, PointerPhase phase, engine::Vec2 screen) override;
    bool wheel(engine::World& world, engine::Vec2 screen, float pixels) override;

private:
    bool pressed_ = false;
};

}  // namespace desktop
