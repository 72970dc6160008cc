#include "core/fx/AssetsManager.h"

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

REGISTER_COMPONENT(AssetsManager)

engine::Ref<AssetsManager> AssetsManager::Ins;

void AssetsManager::onCreate() {
    if (Ins) {
        world().destroy(&gameObject());
        return;
    }
    Ins = this;
    world().keepAcrossScenes(gameObject());
}
