// What the engine knows of a component class: its name, how to make one, and how to copy and remap
// its reflected fields when an object is cloned.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/base/Reflect.h"
#include "engine/scene/Ref.h"

namespace engine {

class Component;
class JsonReader;
using RemapFn = std::function<Object*(Object*)>;

struct ComponentType {
    std::string name;
    std::type_index type;
    std::unique_ptr<Component> (*create)() = nullptr;
    void (*copyFields)(const Component& from, Component& to) = nullptr;
    void (*remapRefs)(Component& c, const RemapFn& remap) = nullptr;
    // Filled in when the class is registered by name (templates can then name it).
    void (*readFields)(Component& c, const void* json, JsonReader& reader) = nullptr;
    // Whether the class has its own per-frame, late and fixed steps; the frame skips Component's empty
    // ones.
    bool hasUpdate = true;
    bool hasLateUpdate = true;
    bool hasFixedUpdate = true;
    // A number of the class's own, counted from 0 in the order the classes are first named: the
    // world's index of live components by class is a table on it.
    std::size_t index = nextIndex();
    // What searches by class learnt of this class: by the searched class's number (searchIndex<T>),
    // 0 not yet asked, 1 a T, -1 not a T. Filled by Component::is.
    mutable std::vector<signed char> isA{};

    // A number for each class searched for (getComponent<T>, findComponents<T>), counted from 0.
    template <class T>
    static std::size_t searchIndex() {
        static const std::size_t index = nextSearchIndex();
        return index;
    }

    template <class T>
    static const ComponentType& of();
    // A registered class by name; null when unknown.
    static const ComponentType* find(std::string_view name);
    static void registerNamed(ComponentType& type);
    static std::string demangle(const char* mangled);

private:
    static std::size_t nextIndex();
    static std::size_t nextSearchIndex();
    template <class T>
    static ComponentType& mutableOf();
    template <class T>
    friend struct ComponentRegistrar;
};

// Tells whether a component class overrides a step. It is a friend of Component, so where a class
// keeps Component's step the name reaches Component's own; an override (protected in the class) cannot
// be named from here, and a public one has the class's own type.
struct ComponentSteps {
    template <class T>
    static constexpr bool overridesUpdate() {
        if constexpr (requires { &T::onUpdate; })
            return !std::is_same_v<decltype(&T::onUpdate), void (Component::*)()>;
        else
            return true;
    }
    template <class T>
    static constexpr bool overridesLateUpdate() {
        if constexpr (requires { &T::onLateUpdate; })
            return !std::is_same_v<decltype(&T::onLateUpdate), void (Component::*)()>;
        else
            return true;
    }
    template <class T>
    static constexpr bool overridesFixedUpdate() {
        if constexpr (requires { &T::onFixedUpdate; })
            return !std::is_same_v<decltype(&T::onFixedUpdate), void (Component::*)()>;
        else
            return true;
    }
};

namespace scene_detail {

// Remaps every Ref inside a field (directly, in containers, or in nested reflected records).
template <class F>
void remapField(F& field, const RemapFn& remap) {
    if constexpr (IsRef<F>::value) {
        using Target = typename IsRef<F>::Target;
        if (Object* o = field.get()) {
            Object* mapped = remap(o);
            if (mapped != o) field = F(dynamic_cast<Target*>(mapped));
        }
    } else if constexpr (requires {
                             field.begin();
                             field.end();
                             typename F::value_type;
                         } &&
                         !std::is_same_v<F, std::string>) {
        using V = typename F::value_type;
        if constexpr (IsRef<V>::value || isReflected<V> || requires(V v) { v.begin(); }) {
            for (auto& item : field) remapField(item, remap);
        }
    } else if constexpr (isReflected<F>) {
        field.visitFields([&](const char*, auto& inner) { remapField(inner, remap); });
    }
}

template <class T>
void copyReflected(const Component& from, Component& to) {
    if constexpr (isReflected<T>) {
        // Field by field in declared order: collect the source addresses, then assign in the copy.
        std::vector<const void*> sources;
        static_cast<const T&>(from).visitFields([&](const char*, const auto& f) { sources.push_back(&f); });
        size_t i = 0;
        static_cast<T&>(to).visitFields([&](const char*, auto& f) {
            using F = std::remove_cvref_t<decltype(f)>;
            if constexpr (std::is_copy_assignable_v<F>) f = *static_cast<const F*>(sources[i]);
            ++i;
        });
    }
}

template <class T>
void remapReflected(Component& c, const RemapFn& remap) {
    if constexpr (isReflected<T>) {
        static_cast<T&>(c).visitFields([&](const char*, auto& f) { remapField(f, remap); });
    }
}

template <class T>
std::unique_ptr<Component> createDefault() {
    if constexpr (std::is_default_constructible_v<T>)
        return std::make_unique<T>();
    else
        return nullptr;
}

}  // namespace scene_detail

template <class T>
ComponentType& ComponentType::mutableOf() {
    static ComponentType type{demangle(typeid(T).name()),
                              std::type_index(typeid(T)),
                              &scene_detail::createDefault<T>,
                              &scene_detail::copyReflected<T>,
                              &scene_detail::remapReflected<T>,
                              nullptr,
                              ComponentSteps::overridesUpdate<T>(),
                              ComponentSteps::overridesLateUpdate<T>(),
                              ComponentSteps::overridesFixedUpdate<T>()};
    return type;
}

template <class T>
const ComponentType& ComponentType::of() {
    return mutableOf<T>();
}

}  // namespace engine
