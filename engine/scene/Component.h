// Behaviour attached to a scene object. The engine calls the virtual steps:
//   onCreate   inside addComponent (or when the object first becomes active)
//   onEnable / onDisable   when the component or its object turns on or off
//   onStart    once, before the component's first per-frame step (the frame after it was added)
//   onUpdate, onLateUpdate, onFixedUpdate   every frame / fixed step while active and enabled
//   onDestroy  at the end of the frame in which it (or its object) was destroyed
//   onApplicationPause(bool), onApplicationQuit
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class World;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& gameObject() const { return *object_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // The registered (or demangled) class name.
    const std::string& typeName() const;
    const ComponentType& componentType() const { return *type_; }
    // What the class is to an engine module's walkers, set by the module's base classes when they are
    // made (the interface's roles), so that a walker tells them apart without a cast.
    unsigned char roleTag() const { return roleTag_; }

    template <class T>
    T* getComponent() const;
    // Whether this component is a T; a cast is tried once per class and T, then remembered.
    template <class T>
    bool is() const;
    // This component as a T, which it is.
    template <class T>
    T* as() {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(this);
        else
            return dynamic_cast<T*>(this);
    }

    // Routines: C++20 coroutines owned by this component. They stop when the component is destroyed
    // or its object is deactivated.
    RoutineId startRoutine(Routine routine, std::string name = {});
    void stopRoutine(RoutineId id);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();

    // Methods reachable by name (delayed calls and messages). Bind them in onCreate.
    using Method = std::function<void(const std::string& argument)>;
    void bindMethod(std::string name, Method method);
    // Calls a bound method; false when this component has none of that name.
    bool callMethod(std::string_view name, const std::string& argument = {});
    bool hasMethod(std::string_view name) const;
    // Delayed calls by method name, in game time.
    void invoke(std::string name, float seconds);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;

    // Serialised fields of the base (none); derived classes list theirs with FIELDS(Base, ...).
    template <class V>
    static void visitFields(V&&) {}

protected:
    void setRoleTag(unsigned char tag) { roleTag_ = tag; }

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onFixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationQuit() {}

private:
    friend class SceneObject;
    friend class World;
    friend struct ComponentSteps;
    // The number of the search for T (searchIndex<T>), read once by a walk over many components.
    template <class T>
    static std::size_t searchFor();
    // is<T>() with that number given.
    template <class T>
    bool isSearched(std::size_t search) const;
    // The first check of this class against a T: the cast, remembered for the class.
    template <class T>
    [[gnu::noinline]] bool learnIs(std::size_t search) const;
    SceneObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    std::map<std::string, Method, std::less<>> methods_;
    unsigned char roleTag_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    bool queuedForStart_ = false;
    size_t slot_ = 0;           // place in the world's creation-order list
    size_t stepSlots_[3] = {};  // places in the world's lists of the steps the class has
};

template <class T>
std::size_t Component::searchFor() {
    if constexpr (std::is_base_of_v<T, Component>)
        return 0;
    else
        return ComponentType::searchIndex<T>();
}

template <class T>
inline bool Component::isSearched(std::size_t search) const {
    if constexpr (std::is_base_of_v<T, Component>) {
        return true;
    } else {
        const std::vector<signed char>& known = type_->isA;
        if (search < known.size() && known[search] != 0) [[likely]]
            return known[search] > 0;
        return learnIs<T>(search);
    }
}

template <class T>
inline bool Component::is() const {
    return isSearched<T>(searchFor<T>());
}

template <class T>
bool Component::learnIs(std::size_t search) const {
    std::vector<signed char>& known = type_->isA;
    if (known.size() <= search) known.resize(search + 1, 0);
    known[search] = dynamic_cast<const T*>(this) ? 1 : -1;
    return known[search] > 0;
}

}  // namespace engine
