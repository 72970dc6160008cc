/*
 * Keeps a component's enabled state and its table of methods callable by name, and passes routines
 * and delayed calls to the world's scheduler with the component as owner. The world is reached
 * through the owning object, so these scheduler calls need a component already attached to one.
 */
#include "engine/scene/Component.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

World& Component::world() const {
    return object_->world();
}

const std::string& Component::typeName() const {
    return type_->name;
}

// The flag is stored even when no callback can run yet, as on an inactive object. enabledCalled_
// keeps onEnable and onDisable paired, so neither runs twice in a row from here.
void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!object_ || !object_->activeInHierarchy() || !created_ || isDestroyPending()) return;
    if (enabled && !enabledCalled_)
        world().runEnable(this);
    else if (!enabled && enabledCalled_)
        world().runDisable(this);
}

RoutineId Component::startRoutine(Routine routine, std::string name) {
    // Only the object's activity counts here, not the component's enabled flag; 0 means nothing
    // was started.
    if (!object_->activeInHierarchy()) {
        Log::warning("Routine " + name + " could not start: " + object_->name() + " is inactive");
        return 0;
    }
    return world().scheduler().startRoutine(*this, std::move(routine), std::move(name));
}

void Component::stopRoutine(RoutineId id) {
    world().scheduler().stopRoutine(*this, id);
}

void Component::stopRoutine(std::string_view name) {
    world().scheduler().stopRoutine(*this, name);
}

void Component::stopAllRoutines() {
    world().scheduler().stopRoutines(*this);
}

// Binding a name again replaces the earlier method.
void Component::bindMethod(std::string name, Method method) {
    methods_[std::move(name)] = std::move(method);
}

bool Component::hasMethod(std::string_view name) const {
    return methods_.find(name) != methods_.end();
}

bool Component::callMethod(std::string_view name, const std::string& argument) {
    const auto it = methods_.find(name);
    if (it == methods_.end()) return false;
    auto method = it->second;  // the method may rebind itself
    method(argument);
    return true;
}

void Component::invoke(std::string name, float seconds) {
    if (!hasMethod(name)) {
        Log::error("Trying to invoke method " + typeName() + "." + name + " that is not bound");
        return;
    }
    // The scheduler takes a due time, not a delay: at game time 12, a delay of 1.5 gives 13.5.
    world().scheduler().invoke(*this, std::move(name), world().clock().time() + seconds);
}

void Component::cancelInvoke(std::string_view name) {
    world().scheduler().cancelInvoke(*this, name);
}

void Component::cancelInvoke() {
    world().scheduler().cancelInvokes(*this);
}

bool Component::isInvoking(std::string_view name) const {
    return world().scheduler().isInvoking(*this, name);
}

}  // namespace engine
