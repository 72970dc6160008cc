// An immediate-mode debug view (the on-screen console). Components register a draw callback; once a
// frame, after the scene has settled, every callback runs and its calls (windows, boxes, labels,
// buttons, toggles, scroll areas) lay themselves out top to bottom and are recorded in the frame's draw
// list. The desktop host draws that list; the headless host ignores it; tests read it. Clicks and
// scrolls are injected by the host or tests and taken by the next pass: a button returns true in the
// pass that takes a click inside it. Coordinates are screen pixels, origin top-left, y downwards.
//
//     debugView.add(*this, [this](DebugView& gui) {
//         if (!open) { open = gui.button("Show Console", 72, 64); return; }
//         gui.beginBox();
//         gui.label("Console:");
//         ...
//         gui.endBox();
//     });
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Rect.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace engine {

struct DebugStyle {
    int fontSize = 14;
    Color textColor = Color::white();
};

class DebugView : public System {
public:
    struct Item {
        enum class Kind { Window, Box, Label, Button, Toggle, ScrollArea };
        Kind kind;
        Rect rect;
        Rect clip;  // the visible part of the item's surroundings
        std::string text;
        bool on = false;  // toggles: the value after this pass
        int fontSize = 14;
        Color textColor;
        Color tint;  // the drawing colour in force (setColor)
    };
    using DrawCallback = std::function<void(DebugView&)>;

    static constexpr float Padding = 4;
    static constexpr float Spacing = 4;

    // Registers a per-frame draw callback; it runs while the owner is active and enabled and is dropped
    // with the owner. The id removes it.
    int add(Component& owner, DrawCallback draw);
    void remove(int id);

    // ---- calls valid inside a draw callback ----
    void beginWindow(Rect rect, std::string_view title);
    void endWindow();
    // A framed group as wide as its surroundings; everything until endBox goes inside it.
    void beginBox();
    void endBox();
    void label(std::string_view text);
    // At least minWidth by minHeight; true in the pass that takes a click inside it.
    bool button(std::string_view text, float minWidth = 0, float minHeight = 0);
    // The value after this pass: flipped when clicked.
    bool toggle(bool value, std::string_view text);
    void space(float pixels);
    // Contents scroll by `position.y` (kept by the caller between frames, clamped here); the visible
    // height is at most maxHeight (0: as tall as the contents).
    void beginScroll(Vec2& position, float maxHeight = 0);
    void endScroll();
    // Colour and style of the items that follow, for the rest of this callback.
    void setColor(Color tint) { tint_ = tint; }
    Color color() const { return tint_; }
    void setStyle(const DebugStyle& style) { style_ = style; }
    const DebugStyle& style() const { return style_; }

    // ---- for the host and tests ----
    const std::vector<Item>& drawList() const { return items_; }
    // The first item of the last pass with that text; null when none.
    const Item* find(std::string_view text) const;
    void click(Vec2 point);
    // Clicks the visible centre of the last pass's button or toggle with that text; false when none.
    bool clickText(std::string_view text);
    // Scrolls the scroll area under the point by `pixels` (positive: further down the contents).
    void scroll(Vec2 point, float pixels);

    void endOfFrame(World& world) override;

private:
    struct Registration {
        int id;
        Ref<Component> owner;
        DrawCallback draw;
    };
    enum class Frame { Screen, Window, Box, Scroll };
    struct Container {
        Frame frame;
        float x, width, y;  // y: where the next item goes
        Rect clip;
        bool fill;        // items take the full width (everywhere but directly on the screen)
        size_t item = 0;  // the container's own item
        float top = 0;    // scroll areas: the top of the visible part
        float maxHeight = 0;
        Vec2* position = nullptr;
        size_t scrollIndex = 0;
    };
    struct Scroll {
        Vec2 point;
        float pixels;
    };

    bool inPass(const char* call) const;
    Container& current() { return stack_.back(); }
    // An item in the flow of the current container.
    Item& place(Item::Kind kind, std::string_view text, float minWidth, float minHeight);
    // An item where it is given, in the current colour and style.
    Item& addItem(Item::Kind kind, Rect rect, Rect clip, std::string_view text);
    bool takeClick(const Item& item);
    // Ends the innermost container when it is of the expected kind (an error is logged otherwise).
    void end(Frame expected, const char* call);
    void finishTop();

    std::vector<Registration> registrations_;
    int nextId_ = 1;
    std::vector<Item> items_;
    std::vector<Container> stack_;
    std::deque<Vec2> clicks_;
    std::deque<Scroll> scrolls_;
    std::optional<Vec2> passClick_;
    std::optional<Scroll> passScroll_;
    std::vector<float> contentHeights_;  // per scroll area in pass order, from the last pass
    std::vector<float> nextContentHeights_;
    Color tint_ = Color::white();
    DebugStyle style_;
    bool inPass_ = false;
};

}  // namespace engine
