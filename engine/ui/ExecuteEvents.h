// Delivering an event to the components of an object that answer it, and finding the object that
// answers it among an object and its parents. A handler that throws is logged and the others still run.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine::execute_events {

template <class H>
bool answers(const SceneObject& object) {
    for (const auto& c : object.components())
        if (!c->isDestroyPending() && dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// The nearest of the object and its parents that answers H, or null.
template <class H>
SceneObject* handlerOf(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->parent())
        if (answers<H>(*o)) return o;
    return nullptr;
}

// Calls every answering component of the object; false when none answered.
template <class H, class F>
bool execute(SceneObject* object, F&& call, const char* eventName) {
    if (!object) return false;
    std::vector<Ref<Component>> targets;
    for (const auto& c : object->components())
        if (!c->isDestroyPending() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    bool any = false;
    for (const auto& ref : targets) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        any = true;
        try {
            call(*dynamic_cast<H*>(c));
        } catch (const std::exception& e) {
            Log::error(e.what(), c->typeName() + "." + eventName + " on " + c->gameObject().path());
        }
    }
    return any;
}

// Delivers to the nearest answering object among the object and its parents; returns it, or null.
template <class H, class F>
SceneObject* executeHierarchy(SceneObject* object, F&& call, const char* eventName) {
    SceneObject* target = handlerOf<H>(object);
    if (target) execute<H>(target, call, eventName);
    return target;
}

}  // namespace engine::execute_events
