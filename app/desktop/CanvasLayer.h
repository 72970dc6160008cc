// Draws every interface canvas in draw order (canvases by sorting order, then tree order; children over
// their parent, later siblings over earlier ones): images as their sprite or placeholder colour with
// fill and tint, texts in the interface font with their outline and shadow, masks as clip rectangles,
// canvas groups fading what lies below them, raw images as the off-screen picture a camera drew, and a
// model placed in the interface (an animator under an object without a rectangle) as its jointed figure
// standing at the bottom of the rectangle that holds it. Particle systems in a canvas draw in the same order
// (over their object's graphic, under its children), each particle where it is in the world as the canvas
// shows it and as large as its size in canvas units times the scale of its object below the canvas.
#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <memory>
#include <vector>

#include "app/desktop/DrawLayer.h"
#include "app/desktop/FigurePoses.h"
#include "app/desktop/RenderTargets.h"
#include "app/desktop/SpriteTextures.h"

namespace engine {
class Animator;
class Canvas;
class Graphic;
class Image;
class ParticleSystem;
class SceneObject;
class Shadow;
class Text;
}  // namespace engine

namespace desktop {

class CanvasLayer : public DrawLayer {
public:
    using Corners =
        std::array<SDL_FPoint, 4>;  // picture pixels: bottom-left, top-left, top-right, bottom-right

    void draw(engine::World& world, Painter& painter) override;
    void texturesLost() override {
        sprites_.reset();
        targets_.reset();
    }
    // The cameras' off-screen pictures, which the world layer draws and raw images show.
    RenderTargets& renderTargets(const Painter& painter);

    // One image or text whose rectangle shows at these corners. `unitPixels` is the picture pixels per
    // unit of the graphic's rectangle that its texts are made at, `scale` how much larger the graphic
    // shows than that (an object scaled by a tween).
    void drawGraphic(engine::Graphic& graphic, const Corners& corners, Painter& painter, float alpha,
                     float unitPixels, float scale);

private:
    void drawTree(engine::SceneObject& object, Painter& painter, float alpha, float canvasScale);
    // A model in the interface, as tall as most of the rectangle that holds it.
    void drawFigure(const engine::Animator& animator, Painter& painter);
    // The particles of a system in the interface, where they are in the world as the canvas shows it.
    void drawParticles(const engine::ParticleSystem& system, Painter& painter, float alpha);
    void drawImage(const engine::Image& image, const Corners& corners,
                   const std::vector<const engine::Shadow*>& effects, Painter& painter, float alpha,
                   float unitPixels);
    void drawText(const engine::Text& text, const Corners& corners,
                  const std::vector<const engine::Shadow*>& effects, Painter& painter, float alpha,
                  float unitPixels, float scale);

    std::unique_ptr<SpriteTextures> sprites_;
    std::unique_ptr<RenderTargets> targets_;
    FigurePoses poses_;
    bool posesTried_ = false;
    SDL_FRect holder_{};                      // the rectangle the tree walk is inside
    const engine::Canvas* canvas_ = nullptr;  // the canvas being drawn
};

}  // namespace desktop
