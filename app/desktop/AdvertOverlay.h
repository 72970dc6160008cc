// The simulated rewarded advert as the player sees it: a dark panel over the whole game with a countdown
// and a close button, shown while the simulated service plays an advert. It takes every press while it
// shows; a click on the close button ends the advert (the service then answers as it is set to).
#pragma once

#include "app/desktop/DrawLayer.h"
#include "engine/base/Rect.h"

namespace desktop {

class AdvertOverlay : public DrawLayer {
public:
    void draw(engine::World& world, Painter& painter) override;
    bool pointer(engine::World& world, PointerPhase phase, engine::Vec2 screen) override;

    // The close button in screen points (from the lower-left corner) on a screen of that size.
    static engine::Rect closeButton(int screenWidth, int screenHeight);

private:
    bool pressedClose_ = false;
};

}  // namespace desktop
