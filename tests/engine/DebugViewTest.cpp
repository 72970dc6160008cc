/*
 * Drives DebugView through World steps and checks the draw list it leaves behind. A component
 * registers a draw callback from onCreate; stepping the world runs that callback, which lays out
 * items and learns from each button's return value whether it was clicked. A click or scroll made
 * between frames waits for the next pass, so the tests run a frame to place the items, send input,
 * then run another frame before checking the component's state.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/debug/DebugView.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"

using namespace engine;
using Kind = DebugView::Item::Kind;

namespace {

// A small log console drawn the way the game's on-screen console is: a "Show Console" button while
// closed; when open a box with a title, a scrolling list of entries (the selected one tinted), the
// selected entry's detail, and "Hide Console".
class Console : public Component {
public:
    std::vector<std::string> entries;
    int selected = -1;
    bool open = false;
    bool onlyError = false;
    Vec2 listScroll;
    float listHeight = 0;

protected:
    void onCreate() override {
        // The lambda captures a raw this. Passing the component as owner ties the callback to it:
        // a disabled or destroyed owner is no longer drawn.
        world().system<DebugView>().add(*this, [this](DebugView& gui) { draw(gui); });
    }

private:
    void draw(DebugView& gui) {
        const float w = Screen::width() / 10, h = Screen::height() / 20;
        if (!open) {
            // The return below ends the pass even when this click opens the console, so the box
            // first shows up one frame later.
            open = gui.button("Show Console", w, h);
            return;
        }
        gui.setStyle({24, Color(0.8f, 0.8f, 0.8f, 1)});
        gui.beginBox();
        gui.label("Console:");
        gui.space(10);
        onlyError = gui.toggle(onlyError, "Only errors");
        // The view writes the new position back into listScroll, so it has to outlive the pass.
        // With the default height of 0 the entries must still be clickable, which the click test
        // relies on.
        gui.beginScroll(listScroll, listHeight);
        for (int i = 0; i < int(entries.size()); ++i) {
            const Color saved = gui.color();
            // The tint applies to what is drawn after it, so it is set before the button. With
            // selected at -1 no index matches and every entry is grey.
            gui.setColor(i == selected ? Color(0, 0.9f, 0.9f, 1) : Color(0.8f, 0.8f, 0.8f, 1));
            // An entry clicked in this pass already got its tint above, so it turns cyan in the
            // next pass, while its detail below appears at once.
            if (gui.button(entries[i])) selected = i;
            // Without putting the colour back, the last entry's tint would carry over to the
            // labels and buttons after the list.
            gui.setColor(saved);
        }
        gui.endScroll();
        gui.label("Detail:");
        if (selected >= 0) gui.label(entries[selected] + "\nat DayRewardManager.GetNetWorkTime");
        gui.endBox();
        // Called after endBox, so the button lies under the box rather than in it.
        if (gui.button("Hide Console", w, h)) open = false;
    }
};

class DebugViewTest : public ::testing::Test {
protected:
    DebugViewTest() {
        console = world.createObject("DebugConsole").addComponent<Console>();
        view = &world.system<DebugView>();
    }
    // One step runs one drawing pass and rebuilds the draw list, so item pointers and references
    // from before it must not be used afterwards.
    void frame() { world.step(1.0 / 60.0); }
    std::vector<std::string> texts(Kind kind) const {
        std::vector<std::string> out;
        for (const auto& item : view->drawList())
            if (item.kind == kind) out.push_back(item.text);
        return out;
    }

    World world;
    Console* console = nullptr;
    DebugView* view = nullptr;
};

TEST_F(DebugViewTest, ClosedConsoleIsOneButtonOfItsMinimumSizeThatOpensIt) {
    frame();
    ASSERT_EQ(view->drawList().size(), 1u);
    const auto& button = view->drawList()[0];
    EXPECT_EQ(button.kind, Kind::Button);
    EXPECT_EQ(button.text, "Show Console");
    EXPECT_EQ(button.rect.position(), Vec2(0, 0));
    EXPECT_GE(button.rect.width, 72);
    EXPECT_LT(button.rect.width, Screen::width() / 2) << "on the screen an item is as wide as its text";
    EXPECT_EQ(button.rect.height, 64);

    ASSERT_TRUE(view->clickText("Show Console"));
    EXPECT_FALSE(console->open) << "the click is taken by the next pass";
    frame();
    EXPECT_TRUE(console->open);
    // The pass that took the click drew just the button; the box needs this second one.
    frame();
    EXPECT_EQ(texts(Kind::Label), (std::vector<std::string>{"Console:", "Detail:"}));
    EXPECT_NE(view->find("Hide Console"), nullptr);
}

TEST_F(DebugViewTest, ButtonIsTrueOnlyInThePassThatTakesAClickInsideIt) {
    console->open = true;
    console->entries = {"[10:00:01]  first", "[10:00:02]  second"};
    frame();
    // The rect is copied, because the item it comes from does not outlast the next frame.
    const auto second = view->find("[10:00:02]  second")->rect;
    // One unit inside the right and top edges, to show that the whole rect takes clicks and not
    // just its middle.
    view->click({second.x + second.width - 1, second.y + 1});
    frame();
    EXPECT_EQ(console->selected, 1);
    // Cleared so that a click wrongly delivered a second time would set it to 1 again.
    console->selected = -1;
    frame();
    EXPECT_EQ(console->selected, -1) << "a click is taken once";

    view->click({second.x + 1, second.yMax() + DebugView::Spacing / 2});  // between two items
    frame();
    EXPECT_EQ(console->selected, -1);
}

TEST_F(DebugViewTest, ItemsStackTopToBottomInsideTheBoxWithStyleAndTint) {
    console->open = true;
    console->entries = {"a", "b"};
    console->selected = 1;
    frame();
    const auto& items = view->drawList();
    ASSERT_EQ(items[0].kind, Kind::Box);
    // Starts under zero so that a first item at y = 0 would pass. Each later item must begin
    // strictly below the bottom edge of the one before it.
    float below = -1;
    for (size_t i = 1; i < items.size(); ++i) {
        // The scroll area encloses its entries, so they start above its bottom edge and would
        // break the stacking check; the hide button is outside the box.
        if (items[i].kind == Kind::ScrollArea || items[i].text == "Hide Console") continue;
        EXPECT_GT(items[i].rect.y, below) << items[i].text;
        EXPECT_GE(items[i].rect.x, items[0].rect.x);
        EXPECT_LE(items[i].rect.xMax(), items[0].rect.xMax());
        EXPECT_LE(items[i].rect.yMax(), items[0].rect.yMax()) << items[i].text;
        below = items[i].rect.yMax();
    }
    EXPECT_EQ(view->find("Console:")->fontSize, 24);
    EXPECT_EQ(view->find("Console:")->textColor, Color(0.8f, 0.8f, 0.8f, 1));
    EXPECT_EQ(view->find("b")->tint, Color(0, 0.9f, 0.9f, 1));
    EXPECT_EQ(view->find("a")->tint, Color(0.8f, 0.8f, 0.8f, 1));
    EXPECT_EQ(view->find("Detail:")->tint, Color::white()) << "the saved colour is back";
    const auto* detail = view->find("b\nat DayRewardManager.GetNetWorkTime");
    ASSERT_NE(detail, nullptr);
    EXPECT_GT(detail->rect.height, view->find("Detail:")->rect.height) << "two lines";
    EXPECT_GT(view->find("Hide Console")->rect.y, items[0].rect.yMax());
}

TEST_F(DebugViewTest, ToggleFlipsWhenClicked) {
    console->open = true;
    frame();
    EXPECT_FALSE(view->find("Only errors")->on);
    ASSERT_TRUE(view->clickText("Only errors"));
    frame();
    EXPECT_TRUE(console->onlyError);
    EXPECT_TRUE(view->find("Only errors")->on);
}

TEST_F(DebugViewTest, ScrollAreaShowsAtMostItsHeightAndScrollsWithinItsContents) {
    console->open = true;
    console->listHeight = 100;
    // Twenty entries are far taller than the area's 100 units, so the last one starts out clipped.
    for (int i = 0; i < 20; ++i) console->entries.push_back("entry " + std::to_string(i));
    frame();
    const auto* area = [&] {
        for (const auto& item : view->drawList())
            if (item.kind == Kind::ScrollArea) return &item;
        return static_cast<const DebugView::Item*>(nullptr);
    }();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->rect.height, 100);
    EXPECT_FALSE(view->clickText("entry 19")) << "out of sight";
    // Taken before the next frame, while area still points into the current list.
    const Vec2 inside = area->rect.center();

    // Far more than the contents can move, so the position has to be clamped to the end; the
    // opposite amount below must stop at exactly 0.
    view->scroll(inside, 100000);
    frame();
    EXPECT_GT(console->listScroll.y, 0);
    frame();  // placed with the clamped position
    ASSERT_TRUE(view->clickText("entry 19"));
    frame();
    EXPECT_EQ(console->selected, 19);
    const auto* last = view->find("entry 19");
    // Half a unit is allowed for float rounding.
    EXPECT_LE(last->rect.yMax(), last->clip.yMax() + 0.5f) << "scrolled no further than the end";

    view->scroll(inside, -100000);
    frame();
    EXPECT_EQ(console->listScroll.y, 0);
}

TEST_F(DebugViewTest, WindowHoldsItsContentsBelowItsTitle) {
    struct Panel : Component {
        bool pressed = false;
        void onCreate() override {
            world().system<DebugView>().add(*this, [this](DebugView& gui) {
                gui.beginWindow(Rect(100, 200, 300, 150), "Cheats");
                // The button call comes first on purpose: with the operands swapped, a true
                // pressed would short-circuit it and the button would no longer be drawn.
                pressed = gui.button("Add money") || pressed;
                gui.endWindow();
            });
        }
    };
    // With the console silent, the window and its button are the whole draw list, hence the size
    // of 2.
    console->setEnabled(false);
    auto* panel = world.createObject("Cheats").addComponent<Panel>();
    frame();
    ASSERT_EQ(view->drawList().size(), 2u) << "a disabled owner draws nothing";
    EXPECT_EQ(view->drawList()[0].kind, Kind::Window);
    EXPECT_EQ(view->drawList()[0].text, "Cheats");
    const Rect button = view->find("Add money")->rect;
    EXPECT_GT(button.y, 200 + 14);
    EXPECT_EQ(button.x, 100 + DebugView::Padding);
    // The button fills the window's width less the padding on both sides, unlike one placed
    // straight on the screen, which is as wide as its text.
    EXPECT_EQ(button.width, 300 - 2 * DebugView::Padding);
    view->click(button.center());
    frame();
    EXPECT_TRUE(panel->pressed);
}

TEST_F(DebugViewTest, MisuseIsLoggedAndRepaired) {
    struct Broken : Component {
        int mode = 0;
        void onCreate() override {
            world().system<DebugView>().add(*this, [this](DebugView& gui) {
                if (mode == 0) gui.beginBox();  // never ended
                if (mode == 1) gui.endScroll();
                // The view has to catch this and log its text, otherwise it would escape through
                // frame() and fail the test.
                if (mode == 2) throw std::runtime_error("console broke");
            });
        }
    };
    auto* broken = world.createObject("Broken").addComponent<Broken>();
    // Indexed by mode, so the order must match the branches in Broken.
    const char* expected[] = {"left 1 group(s) open", "endScroll without its begin", "console broke"};
    for (int mode = 0; mode < 3; ++mode) {
        // A fresh capture for each mode, so a message from an earlier round cannot satisfy this
        // one.
        LogCapture log;
        broken->mode = mode;
        frame();
        EXPECT_TRUE(log.contains(expected[mode])) << mode;
        EXPECT_NE(view->find("Show Console"), nullptr) << "the next callback draws as usual";
        // A group left open or an offset kept from the broken callback would move this button away
        // from the top.
        EXPECT_EQ(view->find("Show Console")->rect.y, 0);
    }
    LogCapture log;
    // No pass is running here, so the call reports no click and logs an error.
    EXPECT_FALSE(view->button("outside"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "only inside a draw callback"));
}

TEST_F(DebugViewTest, DestroyedOwnerIsDropped) {
    world.destroy(&console->gameObject());
    // Destruction takes effect at the end of a frame, so the owner may still draw in this one; the
    // second frame must come out empty.
    frame();
    frame();
    EXPECT_TRUE(view->drawList().empty());
}

}  // namespace
