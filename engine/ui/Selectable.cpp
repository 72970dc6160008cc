/*
 * Supplies what controls share: a default graphic, the test for being interactable, and selection
 * on press.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::onCreate() {
    // A graphic assigned beforehand is kept; the lookup only fills an empty reference.
    if (!targetGraphic_) targetGraphic_ = gameObject().getComponent<Graphic>();
}

bool Selectable::isInteractable() const {
    return interactable_ && CanvasGroup::interactableAt(gameObject());
}

void Selectable::onPointerDown(const PointerEventData&) {
    if (isInteractable()) EventSystem::of(world()).setSelectedGameObject(&gameObject());
}

}  // namespace engine
