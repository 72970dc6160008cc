// Component classes known by name, so that templates can name them:
//     REGISTER_COMPONENT(UI_Main)   // in UI_Main.cpp
// The class's FIELDS are then read from the template's JSON; a Ref<T> field is written as a path inside
// the template ("" for the template's root, "Money/money_icon" for a descendant) and resolves to that
// object (or its component T).
#pragma once

#include "engine/base/Json.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Reads a template's component fields; resolves object paths against the template being built.
class TemplateReader : public JsonReader {
public:
    TemplateReader(std::string source, SceneObject& root) : JsonReader(std::move(source)), root_(&root) {
        setStrictMembers(true);
    }
    SceneObject* resolve(std::string_view path) const {
        if (path.empty() || path == ".") return root_;
        return root_->find(path);
    }
    bool isReservedMember(const std::string& key) const override { return key == "type" || key == "enabled"; }

private:
    SceneObject* root_;
};

template <class T>
void readJsonValue(const Json& j, Ref<T>& out, JsonReader& r) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_string()) {
        r.fail("expected a path inside the template");
        return;
    }
    auto* reader = dynamic_cast<TemplateReader*>(&r);
    if (!reader) {
        r.fail("object references can only be read inside a template");
        return;
    }
    const std::string path = j.get<std::string>();
    SceneObject* object = reader->resolve(path);
    if (!object) {
        r.fail("no object at \"" + path + "\"");
        return;
    }
    if constexpr (std::is_same_v<T, SceneObject>) {
        out = object;
    } else {
        T* component = object->getComponent<T>();
        if (!component) {
            r.fail("\"" + path + "\" has no " + ComponentType::demangle(typeid(T).name()));
            return;
        }
        out = component;
    }
}

template <class T>
struct ComponentRegistrar {
    explicit ComponentRegistrar(const char* name) {
        ComponentType& type = ComponentType::mutableOf<T>();
        type.name = name;
        type.readFields = [](Component& c, const void* json, JsonReader& reader) {
            if constexpr (isReflected<T>) reader.read(*static_cast<const Json*>(json), static_cast<T&>(c));
        };
        ComponentType::registerNamed(type);
    }
};

}  // namespace engine

#define REGISTER_COMPONENT(T) \
    static const ::engine::ComponentRegistrar<T> ENGINE_PP_CAT(engineComponentRegistrar_, __LINE__){#T};
