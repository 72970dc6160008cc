/*
 * Ties each scene's build index to the function that fills the world with it.
 */
#include "app/Scenes.h"

#include "app/GameScene.h"
#include "app/SplashScene.h"
#include "engine/scene/World.h"

void registerGameScenes(engine::World& world) {
    world.registerScene(0, "Splash", buildSplashScene);
    world.registerScene(1, "Game", buildGameScene);
}
