/*
 * Draws the simulated advert over the game and takes the pointer while it plays. Drawing and input
 * both look the showing advert up anew, so no service pointer is kept between calls; what is kept
 * is whether the last press began on the close button. Both take the button's place from the same
 * function, so the picture and the clickable area agree.
 */
#include "app/desktop/AdvertOverlay.h"

#include <cmath>
#include <string>

#include "app/desktop/Painter.h"
#include "engine/platform/AdvertSystem.h"
#include "engine/platform/SimulatedAdvertService.h"
#include "engine/render/Screen.h"

namespace desktop {
namespace {

// Null when the world has no advert system, the system has no simulated service, or no advert is
// showing.
engine::SimulatedAdvertService* showingAdvert(engine::World& world) {
    auto* adverts = world.findSystem<engine::AdvertSystem>();
    engine::SimulatedAdvertService* service = adverts ? adverts->simulated() : nullptr;
    return service && service->isShowing() ? service : nullptr;
}

TextLook plain(std::string text, int size, Rgba color) {
    TextLook look;
    look.runs.push_back({std::move(text), color});
    look.pixelSize = size;
    look.lineAlign = LineAlign::Center;
    return look;
}

}  // namespace

// Screen points count from the bottom, so this is the upper right corner: on a 1000 by 2000 screen
// the button is 120 wide at x 840, y 1840.
engine::Rect AdvertOverlay::closeButton(int screenWidth, int screenHeight) {
    const float size = screenWidth * 0.12f;
    const float margin = screenWidth * 0.04f;
    return {screenWidth - margin - size, screenHeight - margin - size, size, size};
}

void AdvertOverlay::draw(engine::World& world, Painter& painter) {
    engine::SimulatedAdvertService* service = showingAdvert(world);
    if (!service) return;
    const float w = static_cast<float>(painter.width()), h = static_cast<float>(painter.height());
    painter.fillRect({0, 0, w, h}, Rgba{12, 12, 20, 235});
    const SDL_FRect panel{w * 0.1f, h * 0.3f, w * 0.8f, h * 0.3f};
    painter.fillRect(panel, Rgba{40, 44, 70, 255});
    painter.frame(panel, Rgba{220, 190, 110, 255}, 3);
    const int unit = std::max(12, painter.width() / 24);
    painter.text(plain("Rewarded advert", unit * 3 / 2, Rgba{240, 230, 200, 255}),
                 {panel.x, panel.y + panel.h * 0.15f, panel.w, panel.h * 0.3f}, BoxAlign::Center,
                 BoxAlign::Center);
    const auto left = service->remainingSeconds();
    // Rounded up, so 0.2 seconds left still reads 1 s.
    const std::string countdown =
        left ? std::to_string(static_cast<int>(std::ceil(*left))) + " s" : std::string("Close when done");
    painter.text(plain(countdown, unit * 2, Rgba{255, 255, 255, 255}),
                 {panel.x, panel.y + panel.h * 0.5f, panel.w, panel.h * 0.35f}, BoxAlign::Center,
                 BoxAlign::Center);

    // The button is defined in screen points and has to be turned into the painter's pixels before
    // drawing.
    const SDL_FRect close = painter.fromScreen(closeButton(painter.width(), painter.height()));
    painter.fillRect(close, pressedClose_ ? Rgba{120, 120, 130, 255} : Rgba{80, 80, 90, 255});
    painter.frame(close, Rgba{230, 230, 230, 255}, 2);
    const float inset = close.w * 0.3f;
    painter.line({close.x + inset, close.y + inset}, {close.x + close.w - inset, close.y + close.h - inset},
                 Rgba{255, 255, 255, 255}, 4);
    painter.line({close.x + close.w - inset, close.y + inset}, {close.x + inset, close.y + close.h - inset},
                 Rgba{255, 255, 255, 255}, 4);
}

bool AdvertOverlay::pointer(engine::World& world, PointerPhase phase, engine::Vec2 screen) {
    engine::SimulatedAdvertService* service = showingAdvert(world);
    const engine::Rect close = closeButton(engine::Screen::width(), engine::Screen::height());
    switch (phase) {
        case PointerPhase::Down:
            if (!service) return false;
            pressedClose_ = close.contains(screen);
            return true;
        case PointerPhase::Move:
            return true;
        case PointerPhase::Up:
            // Both press and release must fall on the button; the press is forgotten on release
            // even if the advert ended in between.
            if (service && pressedClose_ && close.contains(screen)) service->closeNow();
            pressedClose_ = false;
            return true;
    }
    return false;
}

}  // namespace desktop
