/*
 * Hands the quit control's request on to the world, which ends the run.
 */
#include "core/ApplicationManager.h"

#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

REGISTER_COMPONENT(ApplicationManager)

void ApplicationManager::Quit() {
    world().requestQuit();
}
