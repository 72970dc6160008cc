// The device screen: its size in pixels, the safe area (the part not covered by notches or rounded
// corners, in pixels from the lower-left corner) and whether the device may dim and sleep it.
// The host sets the size; game code reads it. The state lives in the world's services.
#pragma once

#include "engine/base/Rect.h"

namespace engine {

// Values of Screen::sleepTimeout besides a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
public:
    static constexpr int kDefaultWidth = 720;
    static constexpr int kDefaultHeight = 1280;

    static int width();
    static int height();
    // Sizes below one pixel become one pixel; the safe area becomes the whole screen.
    static void setSize(int width, int height);

    static Rect safeArea();
    // Clipped to the screen.
    static void setSafeArea(Rect area);

    static int sleepTimeout();
    static void setSleepTimeout(int timeout);
};

}  // namespace engine
