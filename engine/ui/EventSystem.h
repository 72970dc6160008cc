// Turns pointer input into interface events. Hosts and tests feed the pointer through pointerDown,
// pointerMove and pointerUp (screen pixels, origin bottom-left); the events queue up and are dispatched
// in the input step of the next frame, in the order given.
//
// The object under the pointer is the topmost active graphic that catches the pointer, in draw order
// (canvases by sorting order, then tree order; children over parents, later siblings over earlier ones),
// skipping subtrees whose canvas group lets the pointer through, parts clipped away by masks, and
// objects scaled flat. Per gesture:
//   press    pointer down (bubbling) - the pressed object - the drag object chosen
//   move     once the pointer is pixelDragThreshold away from the press: begin drag, then drag on
//            every move; the pressed object, when it is not the drag object, gets pointer up
//   release  pointer up on the pressed object; click when it was released over the same clickable
//            object and no drag happened; otherwise, after a drag, drop (bubbling) on the object under
//            the pointer; then end drag
// The drag object keeps the whole drag even when it stops catching the pointer. The selected object is
// the last control pressed (null after a press on anything else).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

enum class UiKey { Backspace, Return };

class EventSystem : public System {
public:
    // The event system of a world (made on first use).
    static EventSystem& of(World& world);
    static EventSystem& current() { return of(World::current()); }

    // Input, queued for the next frame's input step.
    void pointerDown(Vec2 screen);
    void pointerMove(Vec2 screen);
    void pointerUp(Vec2 screen);
    // Typed text and editing keys go to the focused input field.
    void textInput(std::string utf8);
    void keyDown(UiKey key);

    void input(World& world) override;
    // Dispatches the queued input now.
    void dispatchPending();

    // The topmost pointer target under a screen point.
    RaycastResult raycast(Vec2 screen) const;

    SceneObject* currentSelectedGameObject() const { return selected_.get(); }
    // The screen rectangle of the input field being edited, if one is: where a host opens its text
    // entry (and an input method its candidates) and stops it again once it is nothing.
    std::optional<Rect> editedFieldScreenRect() const;
    void setSelectedGameObject(SceneObject* object);

    bool isPointerPressed() const { return pressed_; }
    const PointerEventData& pointer() const { return data_; }
    float pixelDragThreshold() const { return dragThreshold_; }
    void setPixelDragThreshold(float pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

private:
    struct Queued {
        enum class Kind { Down, Move, Up, Text, Key } kind;
        Vec2 position{};
        std::string text;
        UiKey key = UiKey::Return;
    };
    void press(Vec2 screen);
    void move(Vec2 screen);
    void release(Vec2 screen);
    void typeText(const std::string& text);
    void pressKey(UiKey key);
    World& world() const;

    World* world_ = nullptr;
    std::vector<Queued> queue_;
    PointerEventData data_;
    bool pressed_ = false;
    Ref<SceneObject> selected_;
    float dragThreshold_ = 10;
};

}  // namespace engine
