// The school panels find the widgets of their rows and dialogs by child name; these are the few
// null-checked reads and writes they share. A widget the template lacks is left alone.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace school {

template <class T>
T* child(const engine::SceneObject* item, std::string_view name) {
    engine::SceneObject* found = item ? item->findDeep(name) : nullptr;
    return found ? found->getComponent<T>() : nullptr;
}

inline engine::SceneObject* childObject(const engine::SceneObject* item, std::string_view name) {
    return item ? item->findDeep(name) : nullptr;
}

inline void setChildText(const engine::SceneObject* item, std::string_view name, const std::string& value) {
    if (auto* text = child<engine::Text>(item, name)) text->setText(value);
}

inline void showChild(const engine::SceneObject* item, std::string_view name, bool shown) {
    if (engine::SceneObject* found = childObject(item, name)) found->setActive(shown);
}

// Replaces every handler of the button by one.
inline void rebind(engine::Button* button, std::function<void()> handler) {
    if (!button) return;
    button->onClick.removeAllListeners();
    button->onClick.addListener(std::move(handler));
}

inline std::shared_ptr<const engine::Sprite> spriteAt(const std::string& path) {
    return path.empty() ? nullptr : engine::Resources::load<engine::Sprite>(path);
}

// Gone at once from its parent (so that the next child takes its place in this frame), destroyed at
// the frame's end.
inline void destroyNow(engine::SceneObject* object) {
    if (!object) return;
    object->setActive(false);
    object->setParent(nullptr);
    object->world().destroy(object);
}

// Every child, last first.
inline void destroyChildren(engine::SceneObject* parent) {
    if (!parent) return;
    while (parent->childCount() > 0) destroyNow(parent->child(parent->childCount() - 1));
}

// A copy of a registry template under `parent` at scale 1; nothing (logged) when the template is missing.
engine::SceneObject* makeFrom(const std::string& templatePath, engine::SceneObject* parent, const char* what);

}  // namespace school
