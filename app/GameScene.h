// The game scene (build index 1): the interface root "UI" with its canvas, the interface camera, the
// enemy-death particles, the language manager, the battle camera with the scenery, the skill preview
// and the game manager, which starts the game.
#pragma once

namespace engine {
class World;
}

// The canvas's reference resolution: a portrait phone screen.
inline constexpr float kReferenceWidth = 1080;
inline constexpr float kReferenceHeight = 1920;

void buildGameScene(engine::World& world);
