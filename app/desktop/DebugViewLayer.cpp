/*
 * Paints the debug view's draw list item by item and turns pointer and wheel input into clicks and
 * scrolls on that view. Drawing and hit testing read the same list, whose rectangles count down
 * from the top-left corner, so input points are flipped before they are compared. A press that
 * lands on an item is remembered until its release, and that release is what reaches the view as a
 * click. Without a debug view in the world nothing is drawn and no input is taken.
 */
#include "app/desktop/DebugViewLayer.h"

#include "app/desktop/Painter.h"
#include "engine/debug/DebugView.h"
#include "engine/render/Screen.h"

namespace desktop {
namespace {

using Item = engine::DebugView::Item;

SDL_FRect sdlRect(const engine::Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

// Multiplies channel by channel, alpha included: a tint of all ones changes nothing, and a tint
// alpha of 0.5 turns a panel's 0.85 into 0.425.
engine::Color tinted(engine::Color c, const engine::Color& tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

// The debug view counts from the top-left corner, the engine's screen points from the bottom-left.
engine::Vec2 viewPoint(engine::Vec2 screen) {
    // On a screen 1000 high, a point at y = 900 comes out at 100 from the top; x is the same in
    // both systems.
    return {screen.x, engine::Screen::height() - screen.y};
}

// Both callers ask only whether something was hit, so the first match in list order is enough even
// where items overlap.
const Item* itemAt(const engine::DebugView& view, engine::Vec2 point) {
    for (const Item& item : view.drawList()) {
        const engine::Rect& r = item.rect;
        const engine::Rect& c = item.clip;
        // The right and bottom edges are left out, so two items that share an edge never both hold
        // a point on it, and an empty rectangle holds none.
        const bool inRect =
            point.x >= r.x && point.x < r.x + r.width && point.y >= r.y && point.y < r.y + r.height;
        const bool inClip =
            point.x >= c.x && point.x < c.x + c.width && point.y >= c.y && point.y < c.y + c.height;
        // The clip counts as well as the rectangle, so the cut-off part of an item takes no press.
        if (inRect && inClip) return &item;
    }
    return nullptr;
}

// Centred labels are centred in both directions, others start at the top left. The inset comes off
// both sides: a rectangle 100 wide with an inset of 5 wraps its text at 90.
void drawLabel(Painter& painter, const Item& item, BoxAlign horizontal, float inset) {
    TextLook look;
    look.runs.push_back({item.text, Painter::toRgba(tinted(item.textColor, item.tint))});
    look.pixelSize = item.fontSize;
    look.wrapWidth = static_cast<int>(item.rect.width - 2 * inset);
    look.lineAlign = horizontal == BoxAlign::Center ? LineAlign::Center : LineAlign::Left;
    const SDL_FRect r = sdlRect(item.rect);
    painter.text(look, {r.x + inset, r.y + inset, r.w - 2 * inset, r.h - 2 * inset}, horizontal,
                 horizontal == BoxAlign::Center ? BoxAlign::Center : BoxAlign::Start);
}

}  // namespace

void DebugViewLayer::draw(engine::World& world, Painter& painter) {
    const auto* view = world.findSystem<engine::DebugView>();
    if (!view) return;
    for (const Item& item : view->drawList()) {
        const SDL_FRect clip = sdlRect(item.clip);
        const SDL_FRect r = sdlRect(item.rect);
        // Every path through the loop body has to pop this clip again, the early continue
        // included, or the next items would be drawn inside it.
        painter.pushClip(clip);
        if (!painter.visible(r)) {
            painter.popClip();
            continue;
        }
        const Rgba panel = Painter::toRgba(tinted({0.1f, 0.1f, 0.12f, 0.85f}, item.tint));
        const Rgba edge = Painter::toRgba(tinted({0.6f, 0.6f, 0.65f, 0.9f}, item.tint));
        switch (item.kind) {
            case Item::Kind::Window:
                painter.fillRect(r, panel);
                painter.frame(r, edge);
                drawLabel(painter, item, BoxAlign::Center, engine::DebugView::Padding);
                break;
            case Item::Kind::Box:
            case Item::Kind::ScrollArea:
                painter.fillRect(r, Painter::toRgba(tinted({0.05f, 0.05f, 0.08f, 0.6f}, item.tint)));
                painter.frame(r, edge);
                break;
            case Item::Kind::Label:
                drawLabel(painter, item, BoxAlign::Start, 0);
                break;
            case Item::Kind::Button:
                painter.fillRect(r, Painter::toRgba(tinted({0.3f, 0.3f, 0.34f, 0.95f}, item.tint)));
                painter.frame(r, edge);
                drawLabel(painter, item, BoxAlign::Center, engine::DebugView::Padding);
                break;
            case Item::Kind::Toggle: {
                // The box is at most 16 high and centred in the row: a row 20 high puts it 2 down,
                // and the "on" mark fills the 8 by 8 left inside a margin of 4.
                const float box = std::min(r.h, 16.0f);
                const SDL_FRect mark{r.x, r.y + (r.h - box) / 2, box, box};
                painter.frame(mark, edge, 2);
                if (item.on) painter.fillRect({mark.x + 4, mark.y + 4, box - 8, box - 8}, edge);
                // The list is read-only here, so the label is laid out on a copy: its left edge
                // moves past the box and its width shrinks by as much, which keeps the right edge
                // in place.
                Item text = item;
                text.rect.x += box + engine::DebugView::Spacing;
                text.rect.width -= box + engine::DebugView::Spacing;
                drawLabel(painter, text, BoxAlign::Start, 0);
                break;
            }
        }
        painter.popClip();
    }
}

bool DebugViewLayer::pointer(engine::World& world, PointerPhase phase, engine::Vec2 screen) {
    auto* view = world.findSystem<engine::DebugView>();
    if (!view) return false;
    const engine::Vec2 point = viewPoint(screen);
    switch (phase) {
        case PointerPhase::Down:
            // Returning true makes the host send the rest of the gesture here, so the game below
            // does not see it.
            pressed_ = itemAt(*view, point) != nullptr;
            return pressed_;
        case PointerPhase::Move:
            return pressed_;
        case PointerPhase::Up:
            // A click is a release over the view; its pass decides which button took it.
            if (pressed_) view->click(point);
            pressed_ = false;
            return true;
    }
    return false;
}

bool DebugViewLayer::wheel(engine::World& world, engine::Vec2 screen, float pixels) {
    auto* view = world.findSystem<engine::DebugView>();
    if (!view) return false;
    const engine::Vec2 point = viewPoint(screen);
    // False lets the host offer the wheel to the next layer down.
    if (!itemAt(*view, point)) return false;
    view->scroll(point, pixels);
    return true;
}

}  // namespace desktop
