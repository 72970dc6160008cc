// The few null-checked writes every panel makes to the controls its template binds: a control the
// template lacks is simply left alone.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

inline void setShown(engine::SceneObject* object, bool shown) {
    if (object) object->setActive(shown);
}
inline void setShown(const engine::Component* control, bool shown) {
    if (control) control->gameObject().setActive(shown);
}
template <class T>
void setShown(const engine::Ref<T>& control, bool shown) {
    setShown(control.get(), shown);
}

inline void setText(engine::Text* text, const std::string& value) {
    if (text) text->setText(value);
}
inline void setText(const engine::Ref<engine::Text>& text, const std::string& value) {
    setText(text.get(), value);
}
