// Where the fixed-size game screen sits in a window of any size: scaled to fit, keeping its aspect ratio,
// centred, with bars on the two other sides; and the way back from window pixels to screen points
// (pixels of the game screen from its lower-left corner, as the engine counts them).
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/base/Math.h"

namespace desktop {

struct Letterbox {
    int x = 0, y = 0, width = 0, height = 0;  // in window pixels, from the window's upper-left corner

    static Letterbox fit(int windowWidth, int windowHeight, int screenWidth, int screenHeight) {
        if (windowWidth <= 0 || windowHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return {};
        const double scale = std::min(static_cast<double>(windowWidth) / screenWidth,
                                      static_cast<double>(windowHeight) / screenHeight);
        Letterbox box;
        box.width = std::max(1, static_cast<int>(std::lround(screenWidth * scale)));
        box.height = std::max(1, static_cast<int>(std::lround(screenHeight * scale)));
        box.x = (windowWidth - box.width) / 2;
        box.y = (windowHeight - box.height) / 2;
        return box;
    }

    bool contains(float windowX, float windowY) const {
        return windowX >= x && windowX < x + width && windowY >= y && windowY < y + height;
    }

    // The screen point under a window pixel; points in the bars are pulled to the nearest screen edge,
    // so that a drag that leaves the picture still ends on it.
    engine::Vec2 toScreen(float windowX, float windowY, int screenWidth, int screenHeight) const {
        if (width <= 0 || height <= 0) return {0, 0};
        const float u = std::clamp((windowX - x) / width, 0.0f, 1.0f);
        const float v = std::clamp((windowY - y) / height, 0.0f, 1.0f);
        return {u * screenWidth, (1 - v) * screenHeight};
    }

    // The window pixel over a screen point (the way back of toScreen).
    engine::Vec2 toWindow(engine::Vec2 screen, int screenWidth, int screenHeight) const {
        if (screenWidth <= 0 || screenHeight <= 0) return {static_cast<float>(x), static_cast<float>(y)};
        return {x + screen.x / screenWidth * width, y + (1 - screen.y / screenHeight) * height};
    }
};

}  // namespace desktop
