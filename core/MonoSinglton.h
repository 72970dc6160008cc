// The base of the game's managers that live on scene objects: the first component of the class that is
// created is the one everybody reaches through Instance(); when none lives, Instance() makes one on an
// object of its own that survives scene loads.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

template <class T>
class MonoSinglton : public engine::Component {
public:
    static T* Instance() {
        if (T* live = _singlton.get(); live && !live->isDestroyPending()) return live;
        engine::World& world = engine::World::current();
        engine::SceneObject& holder = world.createObject(engine::ComponentType::of<T>().name);
        world.keepAcrossScenes(holder);
        T* made = holder.addComponent<T>();
        _singlton = made;
        return made;
    }

    // Whether a live instance is registered (without making one).
    static bool HasInstance() { return static_cast<bool>(_singlton); }

protected:
    // The creation step. A second component of the class (one placed in a scene, say) is left alone: it
    // is neither registered nor destroyed, and Instance() keeps answering the first.
    void onCreate() override {
        if (_singlton) return;
        _singlton = static_cast<T*>(this);
    }

private:
    static inline engine::Ref<T> _singlton;
};
