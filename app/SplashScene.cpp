/*
 * Builds the splash as a single object carrying one component.
 */
#include "app/SplashScene.h"

#include "core/LogsShanPing.h"
#include "engine/scene/World.h"

void buildSplashScene(engine::World& world) {
    world.createObject("Splash").addComponent<LogsShanPing>();
}
