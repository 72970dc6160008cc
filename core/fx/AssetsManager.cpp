/*
 * Keeps the one registry in a slot of the world's services, filled by the first component created
 * there; Ins() reads the same slot and is empty before that.
 */
#include "core/fx/AssetsManager.h"

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Services.h"
#include "engine/scene/World.h"

REGISTER_COMPONENT(AssetsManager)

namespace {
struct AssetsInstance {
    engine::Ref<AssetsManager> ins;
};
}  // namespace

engine::Ref<AssetsManager>& AssetsManager::Ins() {
    return engine::Services::current().slot<AssetsInstance>().ins;
}

void AssetsManager::onCreate() {
    engine::Ref<AssetsManager>& ins = world().services().slot<AssetsInstance>().ins;
    if (ins) {
        // The slot is left alone here, so references to the first registry stay good.
        world().destroy(&gameObject());
        return;
    }
    ins = this;
    world().keepAcrossScenes(gameObject());
}
