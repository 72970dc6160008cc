/*
 * Keeps the screen's size, safe area and sleep timeout in the current Services. setSize() resets
 * the safe area, so a host with a notch must call setSafeArea() after it.
 */
#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/scene/Services.h"

namespace engine {
namespace {
ScreenState& state() {
    return Services::current().screen;
}
}  // namespace

int Screen::width() {
    return state().width;
}
int Screen::height() {
    return state().height;
}

void Screen::setSize(int width, int height) {
    auto& s = state();
    s.width = std::max(1, width);
    s.height = std::max(1, height);
    s.safeArea = Rect{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

Rect Screen::safeArea() {
    return state().safeArea;
}

void Screen::setSafeArea(Rect area) {
    const auto& s = state();
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    const float x0 = std::clamp(area.x, 0.0f, w), y0 = std::clamp(area.y, 0.0f, h);
    // The far edge is clamped from the near one on, so the size is never negative: on a 720 wide
    // screen, x 700 with width 50 becomes width 20.
    const float x1 = std::clamp(area.x + std::max(0.0f, area.width), x0, w);
    const float y1 = std::clamp(area.y + std::max(0.0f, area.height), y0, h);
    state().safeArea = Rect{x0, y0, x1 - x0, y1 - y0};
}

int Screen::sleepTimeout() {
    return state().sleepTimeout;
}
void Screen::setSleepTimeout(int timeout) {
    state().sleepTimeout = timeout;
}

}  // namespace engine
