#include "app/Scenes.h"

#include "engine/base/Log.h"
#include "engine/scene/World.h"

void registerGameScenes(engine::World& world) {
    world.registerScene(0, "Splash", [](engine::World&) { engine::Log::info("wuxia-merge started"); });
}
