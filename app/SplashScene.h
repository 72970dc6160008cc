// The splash scene (build index 0): shows for a second, then hands over to the game scene.
#pragma once

namespace engine {
class World;
}

void buildSplashScene(engine::World& world);
