// Why the game cannot start, over the whole window: the game ends after showing it, so a player who
// started it from a menu sees the reason instead of a window that closes by itself. It takes every
// press; a click, Return or Escape (or closing the window) ends the program.
#pragma once

#include "app/desktop/DrawLayer.h"

namespace desktop {

class StartFailureOverlay : public DrawLayer {
public:
    void draw(engine::World& world, Painter& painter) override;
    bool pointer(engine::World& world, PointerPhase phase, engine::Vec2 screen) override;

    // A click on the message was finished.
    bool dismissed() const { return dismissed_; }

private:
    bool dismissed_ = false;
};

}  // namespace desktop
