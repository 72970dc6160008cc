/*
 * Passes a pointer click on to the onClick listeners while the button is active, enabled and
 * interactable.
 */
#include "engine/ui/Button.h"

#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(Button)

void Button::onPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    onClick.invoke();
}

}  // namespace engine
