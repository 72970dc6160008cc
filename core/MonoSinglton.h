// The base of the game's managers that live on scene objects: the first component of the class that is
// created is the one everybody reaches through Instance(); when none lives, Instance() makes one on an
// object of its own that survives scene loads. Which one is registered is kept in the world's services.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/scene/World.h"

template <class T>
class MonoSinglton : public engine::Component {
public:
    static T* Instance() {
        engine::World& world = engine::World::current();
        engine::Ref<T>& registered = _singlton(world);
        if (T* live = registered.get(); live && !live->isDestroyPending()) return live;
        engine::SceneObject& holder = world.createObject(engine::ComponentType::of<T>().name);
        world.keepAcrossScenes(holder);
        T* made = holder.addComponent<T>();
        _singlton(world) = made;
        return made;
    }

    // Whether a live instance is registered (without making one).
    static bool HasInstance() {
        return engine::World::hasCurrent() && static_cast<bool>(_singlton(engine::World::current()));
    }

protected:
    // The creation step. A second component of the class (one placed in a scene, say) is left alone: it
    // is neither registered nor destroyed, and Instance() keeps answering the first.
    void onCreate() override {
        engine::Ref<T>& registered = _singlton(world());
        if (registered) return;
        registered = static_cast<T*>(this);
    }

private:
    struct Registered {
        engine::Ref<T> live;
    };
    static engine::Ref<T>& _singlton(engine::World& world) {
        return world.services().slot<Registered>().live;
    }
};
