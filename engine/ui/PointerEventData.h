// What the event system tells pointer handlers: where the pointer is, what it hit, and who took the press
// and the drag. Screen positions are pixels from the bottom-left corner.
#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;
class Graphic;

// The topmost graphic under a screen point. With nothing hit, the object is empty and the world
// position is the origin.
struct RaycastResult {
    Ref<SceneObject> gameObject;
    Ref<Graphic> graphic;
    Vec3 worldPosition{};
    Vec2 screenPosition{};

    SceneObject* object() const { return gameObject.get(); }
    bool isValid() const { return object() != nullptr; }
};

struct PointerEventData {
    Vec2 position{};       // now
    Vec2 delta{};          // since the previous pointer event
    Vec2 pressPosition{};  // where the press began
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The object that took the press (its pointer-down handler, or else its click handler); cleared when
    // a drag begins on another object.
    Ref<SceneObject> pointerPress;
    // The object first under the pointer at the press.
    Ref<SceneObject> rawPointerPress;
    // The object that takes the drag, chosen at the press; it keeps the drag to the end.
    Ref<SceneObject> pointerDrag;
    bool dragging = false;
    bool eligibleForClick = false;

    SceneObject* currentObject() const { return pointerCurrentRaycast.object(); }
};

}  // namespace engine
