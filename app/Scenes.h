// The game's scenes by build index: 0 the splash, 1 the game.
#pragma once

namespace engine {
class World;
}

void registerGameScenes(engine::World& world);
