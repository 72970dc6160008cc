// The base of the game's plain (non-component) singletons: made on first use with the parameterless
// constructor, then Init() runs once. The instance belongs to the current world's services, so a new
// world starts without one.
#pragma once

#include <memory>

#include "engine/scene/Services.h"
#include "engine/scene/World.h"

template <class T>
class Singlton {
public:
    virtual ~Singlton() = default;

    static T* Instance() {
        std::unique_ptr<T>& instance = held();
        if (!instance) {
            instance = std::make_unique<T>();
            instance->Init();
        }
        return instance.get();
    }

    static bool HasInstance() { return engine::World::hasCurrent() && held() != nullptr; }

    // Drops the instance; the next Instance() makes a fresh one.
    static void DestroyInstance() {
        if (engine::World::hasCurrent()) held().reset();
    }

    virtual void Init() {}

private:
    struct Held {
        std::unique_ptr<T> instance;
    };
    static std::unique_ptr<T>& held() { return engine::Services::current().slot<Held>().instance; }
};
