/*
 * Keeps the on/off state and the graphic's enabled flag in step; both setters refresh the graphic,
 * and setIsOn also calls the listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Graphic.h"

namespace engine {

REGISTER_COMPONENT(Toggle)

void Toggle::onCreate() {
    Selectable::onCreate();
    showGraphic();
}

void Toggle::showGraphic() {
    if (Graphic* g = graphic_.get()) g->setEnabled(isOn_);
}

void Toggle::setGraphic(Graphic* g) {
    graphic_ = g;
    showGraphic();
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showGraphic();
}

void Toggle::setIsOn(bool on) {
    // Setting the current value again calls nobody, so a listener may set it back unchanged
    // without looping.
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    onValueChanged.invoke(on);
}

void Toggle::onPointerClick(const PointerEventData&) {
    if (!isActiveAndEnabled() || !isInteractable()) return;
    setIsOn(!isOn_);
}

}  // namespace engine
