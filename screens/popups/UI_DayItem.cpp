/*
 * Stores no flag of its own: the day counts as taken while the mark object is active, and as not
 * taken if there is no mark.
 */
#include "screens/popups/UI_DayItem.h"

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(UI_DayItem)

void UI_DayItem::SetGet() {
    if (engine::Image* mark = getImage.get()) mark->gameObject().setActive(true);
}

void UI_DayItem::SetUnget() {
    if (engine::Image* mark = getImage.get()) mark->gameObject().setActive(false);
}

bool UI_DayItem::isGet() const {
    const engine::Image* mark = getImage.get();
    return mark && mark->gameObject().activeSelf();
}
