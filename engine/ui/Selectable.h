// The base of the controls the player presses (button, toggle, slider, input field): the interactable
// switch, the graphic that shows the control, and selection. A control answers only while it and every
// canvas group above it are interactable; it still catches the pointer when it does not answer.
#pragma once

#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Selectable : public Component, public PointerDownHandler {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool v) { interactable_ = v; }
    // Interactable itself and under every canvas group above it.
    bool isInteractable() const;
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void setTargetGraphic(Graphic* g) { targetGraphic_ = g; }

    // A press selects the control when it is interactable.
    void onPointerDown(const PointerEventData& data) override;
    // Called by the event system when another object becomes selected.
    virtual void onDeselect() {}

    FIELDS_PRIVATE(Component, interactable, targetGraphic)

protected:
    void onCreate() override;

private:
    bool interactable_ = true;
    Ref<Graphic> targetGraphic_;
};

}  // namespace engine
