// Draws the world through every active camera, before the interface: graphics that sit under no canvas
// (background layers, floating texts) as pictures in the world, fighters (objects with an animator) as
// jointed figures posed from the pose table by the animator's current state and time, in their model's
// look, facing the way the object faces, and the particles of particle systems as short-lived dots.
// Farther things are drawn first. Cameras draw in order of depth, each showing the layers of its culling
// mask; a camera with an off-screen picture draws into that picture (shown by interface images) instead
// of the screen.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "app/desktop/DrawLayer.h"
#include "app/desktop/FigurePoses.h"
#include "engine/base/Mat4.h"

namespace engine {
class Animator;
class Camera;
class Graphic;
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace desktop {

class CanvasLayer;

class WorldLayer : public DrawLayer {
public:
    // World graphics are drawn the way the canvas layer draws interface graphics.
    explicit WorldLayer(CanvasLayer& graphics) : graphics_(graphics) {}
    void draw(engine::World& world, Painter& painter) override;

private:
    struct Projector;
    struct Item {
        float depth;
        engine::Graphic* graphic = nullptr;
        engine::Animator* animator = nullptr;
        engine::ParticleSystem* particles = nullptr;
    };
    void collect(engine::SceneObject& object);
    void drawThrough(const engine::Camera& camera, Painter& painter);
    void drawFigure(const engine::Animator& animator, const Projector& view, Painter& painter);
    void drawParticles(const engine::ParticleSystem& system, const Projector& view, Painter& painter);
    void drawGraphic(engine::Graphic& graphic, const Projector& view, Painter& painter);

    CanvasLayer& graphics_;
    FigurePoses poses_;
    bool posesTried_ = false;
    std::vector<std::string_view> names_;
    std::vector<engine::Graphic*> graphicsFound_;
    std::vector<engine::Animator*> animators_;
    std::vector<engine::ParticleSystem*> systems_;
    std::vector<Item> items_;
    std::set<std::uint64_t> sharedTargetsTold_;  // cameras said to share a picture
};

}  // namespace desktop
