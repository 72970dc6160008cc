/*
 * Turns queued input into handler calls. Pointer entries run through press, move and release,
 * which share one PointerEventData: press starts it afresh and picks the targets, move may turn
 * the press into a drag, release finishes the gesture and clears the targets. Text and keys bypass
 * that state and reach only a focused InputField on the selected object.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {

using namespace execute_events;

EventSystem& EventSystem::of(World& world) {
    EventSystem& es = world.system<EventSystem>();
    // Set on lookup too, so that a raycast made before the first input step already uses this
    // world.
    es.world_ = &world;
    return es;
}

World& EventSystem::world() const {
    return world_ ? *world_ : World::current();
}

void EventSystem::pointerDown(Vec2 screen) {
    queue_.push_back({Queued::Kind::Down, screen, {}, {}});
}
void EventSystem::pointerMove(Vec2 screen) {
    queue_.push_back({Queued::Kind::Move, screen, {}, {}});
}
void EventSystem::pointerUp(Vec2 screen) {
    queue_.push_back({Queued::Kind::Up, screen, {}, {}});
}
void EventSystem::textInput(std::string utf8) {
    queue_.push_back({Queued::Kind::Text, {}, std::move(utf8), {}});
}
void EventSystem::keyDown(UiKey key) {
    queue_.push_back({Queued::Kind::Key, {}, {}, key});
}

void EventSystem::input(World& w) {
    world_ = &w;
    dispatchPending();
}

void EventSystem::dispatchPending() {
    // Handlers may queue more input; that waits for the next frame.
    std::vector<Queued> batch;
    // The swap empties queue_ before any handler runs, so a push_back from one cannot disturb the
    // loop below.
    batch.swap(queue_);
    for (const Queued& q : batch) {
        switch (q.kind) {
            case Queued::Kind::Down:
                press(q.position);
                break;
            case Queued::Kind::Move:
                move(q.position);
                break;
            case Queued::Kind::Up:
                release(q.position);
                break;
            case Queued::Kind::Text:
                typeText(q.text);
                break;
            case Queued::Kind::Key:
                pressKey(q.key);
                break;
        }
    }
}

RaycastResult EventSystem::raycast(Vec2 screen) const {
    return UiRaycaster::raycast(world(), screen);
}

void EventSystem::setSelectedGameObject(SceneObject* object) {
    SceneObject* old = selected_.get();
    if (old == object) return;
    // Stored before onDeselect is called, so a handler that asks for the selection sees the new
    // one. Nothing is called on the new object.
    selected_ = object;
    if (!old) return;
    for (Selectable* s : old->getComponents<Selectable>()) s->onDeselect();
}

void EventSystem::press(Vec2 screen) {
    // A second down without an up first ends the running gesture at its last position, so its
    // targets get their closing events before data_ is overwritten.
    if (pressed_) release(data_.position);
    data_ = PointerEventData{};
    data_.position = screen;
    data_.pressPosition = screen;
    data_.pointerCurrentRaycast = raycast(screen);
    data_.pointerPressRaycast = data_.pointerCurrentRaycast;
    data_.eligibleForClick = true;
    pressed_ = true;
    SceneObject* over = data_.currentObject();

    // Pressing anything but the selected control lets go of the selection; a control selects itself.
    if (handlerOf<Selectable>(over) != selected_.get()) setSelectedGameObject(nullptr);

    SceneObject* pressedObject = executeHierarchy<PointerDownHandler>(
        over, [&](PointerDownHandler& h) { h.onPointerDown(data_); }, "onPointerDown");
    // Lets an object that answers clicks but not presses still be clicked, because release
    // compares the click target with pointerPress.
    if (!pressedObject) pressedObject = handlerOf<PointerClickHandler>(over);
    data_.pointerPress = pressedObject;
    data_.rawPointerPress = over;
    data_.pointerDrag = handlerOf<DragHandler>(over);
}

void EventSystem::move(Vec2 screen) {
    data_.delta = screen - data_.position;
    data_.position = screen;
    data_.pointerCurrentRaycast = raycast(screen);
    if (!pressed_) return;
    SceneObject* drag = data_.pointerDrag.get();
    if (!drag) return;
    // Measured from the press, not from the last move, so slow drags add up: with a threshold of
    // 10, steps of 4 pixels along a line start the drag on the third, at 12. That move also sends
    // the first onDrag.
    if (!data_.dragging && (screen - data_.pressPosition).length() >= dragThreshold_) {
        data_.dragging = true;
        data_.eligibleForClick = false;
        execute<BeginDragHandler>(
            drag, [&](BeginDragHandler& h) { h.onBeginDrag(data_); }, "onBeginDrag");
        SceneObject* pressedObject = data_.pointerPress.get();
        // When it is not the drag object, the pressed object is forgotten after its pointer up, so
        // release sends it neither a second one nor a click.
        if (pressedObject && pressedObject != drag) {
            execute<PointerUpHandler>(
                pressedObject, [&](PointerUpHandler& h) { h.onPointerUp(data_); }, "onPointerUp");
            data_.pointerPress.reset();
            data_.rawPointerPress.reset();
        }
    }
    // Read again, because the handlers just called may have destroyed the drag object.
    if (data_.dragging && (drag = data_.pointerDrag.get()))
        execute<DragHandler>(
            drag, [&](DragHandler& h) { h.onDrag(data_); }, "onDrag");
}

void EventSystem::release(Vec2 screen) {
    if (!pressed_) return;
    // An up at a new place counts as a move first, so the last stretch can still start a drag and
    // the raycast is current.
    if (screen != data_.position) move(screen);
    SceneObject* over = data_.currentObject();
    SceneObject* pressedObject = data_.pointerPress.get();
    execute<PointerUpHandler>(
        pressedObject, [&](PointerUpHandler& h) { h.onPointerUp(data_); }, "onPointerUp");

    SceneObject* clickTarget = handlerOf<PointerClickHandler>(over);
    SceneObject* drag = data_.pointerDrag.get();
    if (pressedObject && pressedObject == clickTarget && data_.eligibleForClick && !data_.dragging) {
        execute<PointerClickHandler>(
            pressedObject, [&](PointerClickHandler& h) { h.onPointerClick(data_); }, "onPointerClick");
    } else if (drag && data_.dragging) {
        executeHierarchy<DropHandler>(
            over, [&](DropHandler& h) { h.onDrop(data_); }, "onDrop");
    }
    // Runs after the drop, so drop handlers still find dragging set. The target is read again
    // because a handler may have destroyed it.
    if ((drag = data_.pointerDrag.get()) && data_.dragging)
        execute<EndDragHandler>(
            drag, [&](EndDragHandler& h) { h.onEndDrag(data_); }, "onEndDrag");

    // Cleared last, so the handlers above still see the pointer as pressed. The position stays, as
    // the next move takes its delta from it.
    pressed_ = false;
    data_.eligibleForClick = false;
    data_.dragging = false;
    data_.pointerPress.reset();
    data_.rawPointerPress.reset();
    data_.pointerDrag.reset();
}

void EventSystem::typeText(const std::string& text) {
    if (SceneObject* s = selected_.get())
        if (InputField* field = s->getComponent<InputField>(); field && field->isFocused())
            field->appendText(text);
}

void EventSystem::pressKey(UiKey key) {
    SceneObject* s = selected_.get();
    InputField* field = s ? s->getComponent<InputField>() : nullptr;
    if (!field || !field->isFocused()) return;
    switch (key) {
        case UiKey::Backspace:
            field->backspace();
            break;
        case UiKey::Return:
            field->submit();
            break;
    }
}

}  // namespace engine

namespace engine {

std::optional<Rect> EventSystem::editedFieldScreenRect() const {
    SceneObject* s = selected_.get();
    const InputField* field = s ? s->getComponent<InputField>() : nullptr;
    if (!field || !field->isFocused() || !field->isActiveAndEnabled()) return std::nullopt;
    const RectTransform* rt = rectTransformOf(*s);
    const Canvas* canvas = canvasOf(*s);
    if (!rt || !canvas) return std::nullopt;
    const Rect local = rt->rect();
    // Two opposite corners go from local to world to screen, through the root canvas because its
    // render mode sets the mapping.
    const Vec2 a =
        canvas->rootCanvas().worldToScreen(s->transform().transformPoint({local.xMin(), local.yMin(), 0}));
    const Vec2 b =
        canvas->rootCanvas().worldToScreen(s->transform().transformPoint({local.xMax(), local.yMax(), 0}));
    // A mirrored field swaps the corners: a at (300, 80) and b at (100, 40) still give origin
    // (100, 40) and size 200 by 40.
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

}  // namespace engine
