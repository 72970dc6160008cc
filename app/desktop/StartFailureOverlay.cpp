/*
 * Paints the reason the world gives for not starting over the whole picture, and holds back the
 * pointer while there is such a reason. Both methods ask the world anew on each call, so with an
 * empty reason the overlay draws nothing and lets presses through.
 */
#include "app/desktop/StartFailureOverlay.h"

#include <algorithm>
#include <string>

#include "app/AppOptions.h"
#include "app/desktop/Painter.h"
#include "engine/scene/World.h"

namespace desktop {
namespace {

// Ink and paper, as the game's own panels.
const Rgba kInk{31, 26, 23, 255};
const Rgba kPaper{242, 230, 204, 255};
const Rgba kEdge{201, 180, 138, 255};
const Rgba kSealRed{179, 38, 30, 255};

TextLook paragraph(std::string text, int size, Rgba color, int wrapWidth) {
    TextLook look;
    look.runs.push_back({std::move(text), color});
    look.pixelSize = size;
    look.wrapWidth = wrapWidth;
    look.lineAlign = LineAlign::Center;
    return look;
}

}  // namespace

void StartFailureOverlay::draw(engine::World& world, Painter& painter) {
    const std::string& reason = world.startFailure();
    if (reason.empty()) return;
    const float w = static_cast<float>(painter.width()), h = static_cast<float>(painter.height());
    painter.fillRect({0, 0, w, h}, kInk);
    const SDL_FRect panel{w * 0.08f, h * 0.3f, w * 0.84f, h * 0.4f};
    painter.fillRect(panel, kPaper);
    painter.frame(panel, kEdge, 4);
    // Text sizes follow the picture's width: 720 pixels give a unit of 30, a title of 45 and a
    // closing hint of 24. Below 288 pixels the unit stays at 12. The three texts take the upper
    // quarter, the middle half and the lower quarter of the panel.
    const int unit = std::max(12, painter.width() / 24);
    const int wrap = static_cast<int>(panel.w * 0.88f);
    painter.text(paragraph(std::string(kGameDisplayName) + " cannot start", unit * 3 / 2, kSealRed, wrap),
                 {panel.x, panel.y, panel.w, panel.h * 0.25f}, BoxAlign::Center, BoxAlign::Center);
    painter.text(paragraph(reason, unit, kInk, wrap),
                 {panel.x, panel.y + panel.h * 0.25f, panel.w, panel.h * 0.5f}, BoxAlign::Center,
                 BoxAlign::Center);
    painter.text(paragraph("Click or close the window to quit", unit * 4 / 5, kInk, wrap),
                 {panel.x, panel.y + panel.h * 0.75f, panel.w, panel.h * 0.25f}, BoxAlign::Center,
                 BoxAlign::Center);
}

// Returns true for every phase, so that a press is taken whole, but only the release marks the
// message as dismissed; the mark is not taken back.
bool StartFailureOverlay::pointer(engine::World& world, PointerPhase phase, engine::Vec2 /*screen*/) {
    if (world.startFailure().empty()) return false;
    if (phase == PointerPhase::Up) dismissed_ = true;
    return true;
}

}  // namespace desktop
