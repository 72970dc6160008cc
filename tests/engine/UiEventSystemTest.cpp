/*
 * Checks how pointer input is hit-tested and turned into events: which object catches the pointer,
 * which one gets the down, up, click, drag and drop, in what order, and what ends up selected.
 * Recorder components write the events they receive to the fixture's log, reached through g_log
 * while a test runs; other tests count button clicks or ask the event system for a raycast
 * directly. Points are given from the screen centre. Among siblings the later one lies on top, and
 * several tests depend on the order in which they create objects.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

// A component made by addComponent<Recorder>() is given no arguments, so it finds the running
// test's log here. It is null outside a test, and note() then drops the event.
std::vector<std::string>* g_log = nullptr;

// An empty reference, as when the pointer is over nothing, becomes a dash, so an entry keeps its
// number of fields.
std::string nameOf(const Ref<SceneObject>& o) {
    return o ? o->name() : "-";
}

// Answers every pointer event and writes "event:self:under-pointer[:extra]".
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler,
                 public DropHandler {
public:
    void onPointerDown(const PointerEventData& d) override { note("down", d); }
    void onPointerUp(const PointerEventData& d) override { note("up", d); }
    void onPointerClick(const PointerEventData& d) override { note("click", d); }
    void onBeginDrag(const PointerEventData& d) override { note("begin", d); }
    void onDrag(const PointerEventData& d) override { note("drag", d); }
    void onEndDrag(const PointerEventData& d) override { note("end", d); }
    // The drop goes to the object that receives it, so the extra field names the one that was
    // dragged: A dropped on B gives "drop:B:B:A".
    void onDrop(const PointerEventData& d) override { note("drop", d, ":" + nameOf(d.pointerDrag)); }

private:
    // The second field is the object that got the event and the third is the one now under the
    // pointer. They differ during a drag: "up:A:B" is A hearing a release over B.
    void note(const char* what, const PointerEventData& d, const std::string& extra = {}) {
        if (g_log)
            g_log->push_back(std::string(what) + ":" + gameObject().name() + ":" +
                             nameOf(d.pointerCurrentRaycast.gameObject) + extra);
    }
};

// A merge-board tile: lifted out of the pointer's way while dragged, following the pointer's hit point.
class Tile : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    Image* raycastImage = nullptr;
    std::vector<std::string> overlays;
    // With its raycast off the tile no longer hides what is beneath it, which is how the later
    // drag events can name the slots.
    void onBeginDrag(const PointerEventData&) override { raycastImage->setRaycastTarget(false); }
    void onDrag(const PointerEventData& d) override {
        // A raycast that hits nothing has the origin as its world position, so over empty screen
        // this is not the pointer's place.
        transform().setPosition(d.pointerCurrentRaycast.worldPosition);
        overlays.push_back(nameOf(d.pointerCurrentRaycast.gameObject));
    }
    void onEndDrag(const PointerEventData& d) override {
        overlays.push_back("end:" + nameOf(d.pointerCurrentRaycast.gameObject));
        // The end event follows the drop, so the tile is still out of the pointer's way when the
        // drop target is found, and it can be picked up again afterwards.
        raycastImage->setRaycastTarget(true);
    }
};

class EventSystemTest : public UiFixture {
protected:
    void SetUp() override { g_log = &log; }
    // The world belongs to the base class and is destroyed after log, so clearing the pointer here
    // keeps a late event from writing to a dead vector.
    void TearDown() override { g_log = nullptr; }
    // Returns the log in order, less the entries that start with prefix; rfind with position 0
    // looks at the start of the string alone. It strips the drag entries, whose number depends on
    // the step count.
    std::vector<std::string> eventsWithout(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : log)
            if (e.rfind(prefix, 0) != 0) out.push_back(e);
        return out;
    }
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, DragFromOneObjectToAnotherDeliversTheGestureAndNoClick) {
    image("A", nullptr, {100, 100}, {-200, 0}).addComponent<Recorder>();
    image("B", nullptr, {100, 100}, {200, 0}).addComponent<Recorder>();
    ASSERT_TRUE(input.drag("UI/A", "UI/B", 16));

    // The drag object follows the pointer only through its events; it does not move here.
    const std::vector<std::string> expected = {"down:A:A", "begin:A:A", "up:A:B", "drop:B:B:A", "end:A:B"};
    // The release goes to the pressed object A although the pointer is over B. B hears only the
    // drop, and A's end comes last.
    EXPECT_EQ(eventsWithout("drag:"), expected);
    int drags = 0;
    // The comparison adds 1 for an entry that starts with "drag:A:" and 0 otherwise, so a drag
    // sent to B would leave the count short.
    for (const auto& e : log) drags += e.rfind("drag:A:", 0) == 0;
    EXPECT_EQ(drags, 16);  // one per move, the first in the move that began the drag
    for (const auto& e : log) EXPECT_EQ(e.find("click"), std::string::npos) << e;
}

TEST_F(EventSystemTest, AShortWobbleIsStillAClick) {
    image("A", nullptr, {100, 100}).addComponent<Recorder>();
    input.dragBetween(screen({0, 0}), screen({6, 0}), 3);  // under the 10-pixel threshold
    EXPECT_EQ(log, (std::vector<std::string>{"down:A:A", "up:A:A", "click:A:A"}));
    // A longer one is a drag, even when it ends over the same object: no click then.
    log.clear();
    // Four steps over 80 pixels are 20 each, so the first move already passes the threshold.
    input.dragBetween(screen({-40, 0}), screen({40, 0}), 4);
    EXPECT_EQ(eventsWithout("drag:"),
              (std::vector<std::string>{"down:A:A", "begin:A:A", "up:A:A", "drop:A:A:A", "end:A:A"}));
    // A slow swipe in steps of 2 pixels is judged by its distance from the press, not by one step.
    log.clear();
    input.dragBetween(screen({-40, 0}), screen({40, 0}), 40);
    EXPECT_EQ(eventsWithout("drag:"),
              (std::vector<std::string>{"down:A:A", "begin:A:A", "up:A:A", "drop:A:A:A", "end:A:A"}));
}

TEST_F(EventSystemTest, AButtonClicksOnlyWhenReleasedOverItself) {
    int clicks = 0;
    image("Buy", nullptr, {100, 100}, {-60, 0}).addComponent<Button>()->onClick.addListener([&] {
        ++clicks;
    });
    image("Other", nullptr, {100, 100}, {60, 0});
    input.pressAt(screen({-60, 0}));
    // Buy covers x -110 to -10 and Other 10 to 110, so this release is over a different object
    // than the press.
    input.releaseAt(screen({60, 0}));
    EXPECT_EQ(clicks, 0);
    // A button has no drag, so sliding off and back on is still a tap.
    input.pressAt(screen({-60, 0}));
    input.moveTo(screen({60, 0}));
    // The release need not match the press point: -40 is still within Buy's -110 to -10.
    input.releaseAt(screen({-40, 0}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TheDragObjectKeepsTheDragAfterItStopsCatchingThePointer) {
    SceneObject& slotA = image("SlotA", nullptr, {120, 120}, {-200, 0});
    SceneObject& slotB = image("SlotB", nullptr, {120, 120}, {200, 0});
    SceneObject& tileObject = image("Tile", &slotA, {100, 100});
    Tile* tile = tileObject.addComponent<Tile>();
    tile->raycastImage = tileObject.getComponent<Image>();
    slotB.addComponent<Recorder>();

    // 400 pixels in 20 steps are 20 per move, so the first move is already past the threshold and
    // begins the drag.
    ASSERT_TRUE(input.drag("UI/SlotA/Tile", "UI/SlotB", 20));
    // With the tile out of the way the pointer sees the slots and the gap between them; the tile follows
    // the hit point, so without the lift it would always see itself.
    // The move that begins the drag was hit-tested before the lift, so only its drag still sees the tile.
    ASSERT_GE(tile->overlays.size(), 3u);
    EXPECT_EQ(tile->overlays[0], "Tile");
    // The second move is at x -160, still inside SlotA, which spans -260 to -140; the slot shows
    // now that the tile is lifted.
    EXPECT_EQ(tile->overlays[1], "SlotA");
    for (size_t i = 1; i < tile->overlays.size(); ++i) EXPECT_NE(tile->overlays[i], "Tile");
    EXPECT_EQ(tile->overlays.back(), "end:SlotB");
    // SlotB carries the only Recorder and was never pressed, so the drop is all it hears.
    EXPECT_EQ(log, (std::vector<std::string>{"drop:SlotB:SlotB:Tile"}));
    EXPECT_TRUE(tile->raycastImage->raycastTarget());
    // SlotB's centre is at 540 + 200 = 740. The tile stays where its last drag event put it, since
    // nothing here moves it back to a slot.
    EXPECT_NEAR(tileObject.transform().position().x, 740, 1e-3f);
}

// One state of a full-screen panel laid over a button. The alpha goes to the panel's image,
// groupBlocks to its CanvasGroup, and clicked tells whether the click should reach the button.
struct BlockCase {
    const char* name;
    float overlayAlpha;
    bool overlayActive;
    bool groupBlocks;
    bool clicked;
};

TEST_F(EventSystemTest, AFullScreenPanelBlocksTheControlsBelowIt) {
    const BlockCase cases[] = {
        {"opaque panel", 1, true, true, false},
        {"nearly transparent panel", 0.01f, true, true, false},
        {"fully transparent panel", 0, true, true, false},
        {"panel hidden", 1, false, true, true},
        {"panel lets the pointer through", 1, true, false, true},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& root = rect("Root", nullptr, {1080, 1920});
        SceneObject& buttonObject = image("Buy", &root, {200, 80});
        int clicks = 0;
        buttonObject.addComponent<Button>()->onClick.addListener([&] { ++clicks; });
        SceneObject& overlay = image("Overlay", &root, {0, 0});
        overlay.getComponent<RectTransform>()->setAnchors({0, 0}, {1, 1});
        // Alpha changes only what is drawn: even at 0 the panel blocks. To let clicks through it
        // has to be inactive or have its group stop blocking raycasts.
        overlay.getComponent<Image>()->setColor({0, 0, 0, c.overlayAlpha});
        overlay.addComponent<CanvasGroup>()->setBlocksRaycasts(c.groupBlocks);
        overlay.setActive(c.overlayActive);

        input.clickAt(screen({0, 0}));
        EXPECT_EQ(clicks, c.clicked ? 1 : 0);
        // The listener refers to this round's clicks, and the next round builds objects with the
        // same names, so the whole tree goes before the loop continues.
        world.destroy(&root);
        frame();
    }
}

TEST_F(EventSystemTest, TheTopmostTargetIsTheLastDrawn) {
    SceneObject& back = image("Back", nullptr, {300, 300});
    image("Front", nullptr, {100, 100});
    image("Child", &back, {50, 50});
    // Child was created last but belongs to Back, and Back's whole subtree is drawn before Front,
    // so Front wins.
    EXPECT_EQ(nameOf(EventSystem::of(world).raycast(screen({0, 0})).gameObject), "Front");
    canvasObject->find("Back")->setAsLastSibling();
    EXPECT_EQ(nameOf(EventSystem::of(world).raycast(screen({0, 0})).gameObject), "Child");
    // Front reaches 50 from the centre and Child 25, so at 100 only Back, which reaches 150, is
    // left.
    EXPECT_EQ(nameOf(EventSystem::of(world).raycast(screen({100, 0})).gameObject), "Back");
    // Nothing under the pointer: no object and the origin.
    const RaycastResult none = EventSystem::of(world).raycast({5, 5});
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ(none.worldPosition, (Vec3{}));
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasesAreOnTopWhateverTheirTreeOrder) {
    SceneObject& popupRoot = world.createObject("Popup");
    Canvas* popup = popupRoot.addComponent<Canvas>();
    popup->setSortingOrder(10);
    image("PopupPanel", &popupRoot, {100, 100});
    image("MainPanel", nullptr, {100, 100});
    popupRoot.setParent(nullptr);
    // Both panels have the same size and cover the centre, so the sorting order of their canvases
    // decides, not the later creation of MainPanel.
    EXPECT_EQ(nameOf(EventSystem::of(world).raycast(screen({0, 0})).gameObject), "PopupPanel");
    popup->setSortingOrder(-1);
    EXPECT_EQ(nameOf(EventSystem::of(world).raycast(screen({0, 0})).gameObject), "MainPanel");
}

TEST_F(EventSystemTest, MasksClipWhatTheirChildrenCatch) {
    SceneObject& below = image("Below", nullptr, {600, 600});
    for (const bool rectMask : {false, true}) {
        SCOPED_TRACE(rectMask ? "RectMask2D" : "Mask");
        SceneObject& viewport = rect("Viewport", nullptr, {200, 200});
        if (rectMask)
            viewport.addComponent<RectMask2D>();
        else {
            // The viewport's image does not catch the pointer itself, yet the mask on it still
            // clips what its children catch.
            viewport.addComponent<Image>()->setRaycastTarget(false);
            viewport.addComponent<Mask>();
        }
        // The item spans x 80 to 180 and the viewport ends at 100: 90 hits the visible part, while
        // 150 is clipped away and falls through to Below.
        image("Item", &viewport, {100, 100}, {130, 0});  // half outside the viewport
        EventSystem& es = EventSystem::of(world);
        EXPECT_EQ(nameOf(es.raycast(screen({90, 0})).gameObject), "Item");
        EXPECT_EQ(nameOf(es.raycast(screen({150, 0})).gameObject), "Below");
        world.destroy(&viewport);
        frame();
    }
    (void)below;
}

TEST_F(EventSystemTest, ObjectsScaledFlatCatchNothing) {
    image("Below", nullptr, {600, 600});
    SceneObject& shrinking = image("Shrinking", nullptr, {100, 100});
    // A zero scale cannot be inverted, so no screen point maps back into the rectangle; it has to
    // count as a miss, not as a hit everywhere.
    shrinking.transform().setLocalScale({0, 0, 0});
    EXPECT_EQ(nameOf(EventSystem::of(world).raycast(screen({0, 0})).gameObject), "Below");
    // At half scale the image spans -25 to 25, so 20 hits it and 30 goes to Below.
    shrinking.transform().setLocalScale({0.5f, 0.5f, 1});
    EXPECT_EQ(nameOf(EventSystem::of(world).raycast(screen({20, 0})).gameObject), "Shrinking");
    EXPECT_EQ(nameOf(EventSystem::of(world).raycast(screen({30, 0})).gameObject), "Below");
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestParentThatAnswers) {
    SceneObject& buttonObject = image("Btn", nullptr, {200, 80});
    int clicks = 0;
    buttonObject.addComponent<Button>()->onClick.addListener([&] { ++clicks; });
    SceneObject& label = rect("Label", &buttonObject, {200, 80});
    label.addComponent<Text>()->setText("买");
    // The label's text catches the pointer but handles no click, so the click climbs to the
    // button. The selection also lands on the button, not on the label.
    ASSERT_TRUE(input.click("UI/Btn/Label"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(EventSystem::of(world).currentSelectedGameObject(), &buttonObject);
}

TEST_F(EventSystemTest, TheSelectedObjectIsTheLastPressedControl) {
    SceneObject& a = image("A", nullptr, {100, 100}, {-200, 0});
    a.addComponent<Button>();
    SceneObject& b = image("B", nullptr, {100, 100}, {200, 0});
    b.addComponent<Button>()->setInteractable(false);
    image("Plain", nullptr, {100, 100}, {0, 300});
    EventSystem& es = EventSystem::of(world);

    input.click("UI/A");
    EXPECT_EQ(es.currentSelectedGameObject(), &a);
    input.click("UI/B");  // not interactable: nothing selected
    EXPECT_EQ(es.currentSelectedGameObject(), nullptr);
    input.click("UI/A");
    // Plain has no control on it or above it, so pressing it clears the selection that the click
    // on A had just made.
    input.click("UI/Plain");
    EXPECT_EQ(es.currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, ADragOverAButtonInAScrollViewScrollsInsteadOfClicking) {
    SceneObject& view = image("View", nullptr, {400, 400});
    auto* scroll = view.addComponent<ScrollRect>();
    SceneObject& content = rect("Content", &view, {400, 1200});
    scroll->setContent(content.getComponent<RectTransform>());
    scroll->setHorizontal(false);
    scroll->setVerticalNormalizedPosition(1);
    SceneObject& row = image("Row", &content, {300, 100});
    int clicks = 0;
    row.addComponent<Button>()->onClick.addListener([&] { ++clicks; });
    // The content is 800 taller than the view, so showing its top puts its centre at -400, and the
    // row at 500 lands at 100, inside the view's -200 to 200.
    row.getComponent<RectTransform>()->setAnchoredPosition({0, 500});  // near the top of the content

    const Vec2 start = *input.screenPointOf("UI/View/Content/Row");
    const float before = scroll->verticalNormalizedPosition();
    input.dragBetween(start, start + Vec2{0, 150}, 5);
    EXPECT_EQ(clicks, 0);
    // Dragging upwards brings lower content into view, so the position falls from 1, which is the
    // top, towards 0.
    EXPECT_LT(scroll->verticalNormalizedPosition(), before);
    // A tap without movement on the same row does click, so the scroll view takes only the drags
    // away from the button.
    input.click("UI/View/Content/Row");
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AHandlerThatThrowsIsLoggedAndTheOthersStillRun) {
    // Shares its object with a Button, so both are due the same click and the exception from this
    // one must not cost the other its call.
    struct Thrower : Component, PointerClickHandler {
        void onPointerClick(const PointerEventData&) override {
            throw std::runtime_error("tile has no host");
        }
    };
    SceneObject& o = image("Tile", nullptr, {100, 100});
    o.addComponent<Thrower>();
    int clicks = 0;
    o.addComponent<Button>()->onClick.addListener([&] { ++clicks; });
    // Has to exist before the click, since the exception's text is logged while the event is being
    // delivered.
    LogCapture capture;
    input.click("UI/Tile");
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "tile has no host"));
}

TEST_F(EventSystemTest, InjectedStepsOnMissingObjectsFailLoudly) {
    LogCapture capture;
    EXPECT_FALSE(input.click("UI/Nowhere"));
    // A missing start object is enough to fail the drag, even though its end is a plain point.
    // Each failed call logs one error, which makes the two counted below.
    EXPECT_FALSE(input.drag("UI/Nowhere", Vec2{0, 0}));
    EXPECT_EQ(capture.count(LogLevel::Error), 2);
}

}  // namespace
