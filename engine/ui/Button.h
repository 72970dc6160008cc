// A control that calls its click listeners when the player taps it (press and release over it without
// dragging) while it is interactable.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public PointerClickHandler {
public:
    UiEvent<> onClick;

    void onPointerClick(const PointerEventData& data) override;

    FIELDS_NONE(Selectable)
};

}  // namespace engine
