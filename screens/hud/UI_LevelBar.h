// The stage strip at the top of the main screen. What stands here is what the main screen and the game
// manager reach: it is shown and hidden with the status frames, and steps one level either way.
#pragma once

#include "engine/scene/Component.h"

class UI_LevelBar : public engine::Component {
public:
    void LeftScroll() {}
    void RightScoll() {}
};
