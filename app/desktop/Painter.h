// Drawing on the game screen's picture: filled rectangles and quads, textures, texts from the cache and
// nested clip rectangles. Positions are picture pixels from the top-left corner; `fromScreen` turns the
// engine's screen rectangles (from the lower-left corner) into them.
#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <vector>

#include "app/desktop/TextCache.h"
#include "app/desktop/TextLook.h"
#include "engine/base/Math.h"
#include "engine/base/Rect.h"

namespace desktop {

enum class BoxAlign { Start, Center, End };

class Painter {
public:
    Painter(SDL_Renderer* renderer, TextCache& texts, int width, int height)
        : renderer_(renderer), texts_(texts), width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Renderer* renderer() const { return renderer_; }
    TextCache& texts() { return texts_; }

    static Rgba toRgba(const engine::Color& c, float alpha = 1);
    SDL_FRect fromScreen(const engine::Rect& r) const;
    SDL_FPoint fromScreen(engine::Vec2 p) const { return {p.x, height_ - p.y}; }

    void clear(Rgba color);
    void fillRect(const SDL_FRect& r, Rgba color);
    // Any four corners (a turned or stretched rectangle), in order around the edge.
    void fillQuad(const std::array<SDL_FPoint, 4>& corners, Rgba color);
    void fillCircle(SDL_FPoint centre, float radius, Rgba color) {
        fillEllipse(centre, radius, radius, color);
    }
    void fillEllipse(SDL_FPoint centre, float radiusX, float radiusY, Rgba color);
    void line(SDL_FPoint a, SDL_FPoint b, Rgba color, float thickness = 1);
    void frame(const SDL_FRect& r, Rgba color, float thickness = 1);
    // A convex part of a rectangle, given as points in the rectangle's own fractions (u to the right, v
    // upwards, a fan around the first point), mapped through the rectangle's corners (bottom-left,
    // top-left, top-right, bottom-right, in picture pixels) and textured with the matching part of the
    // texture (plain colour when null), tinted.
    void rectPart(const std::array<SDL_FPoint, 4>& corners, const std::vector<engine::Vec2>& fractions,
                  SDL_Texture* texture, Rgba tint);
    // The part `src` of a texture (all of it when null) into `dst`, tinted; turned by `angle` degrees
    // clockwise around the middle of `dst`.
    void texture(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, Rgba tint,
                 double angle = 0);
    // A text placed in a box by its alignment; the whole picture of the text is returned (or an empty one).
    // `scale` enlarges the picture over its drawn size (a text on a scaled object).
    SDL_FRect text(const TextLook& look, const SDL_FRect& box, BoxAlign horizontal, BoxAlign vertical,
                   float alpha = 1, float scale = 1);

    // Clip rectangles nest: each is cut to the one around it.
    void pushClip(const SDL_FRect& r);
    void popClip();
    // Whether anything of `r` can still show inside the current clip.
    bool visible(const SDL_FRect& r) const;

private:
    void applyClip();

    SDL_Renderer* renderer_;
    TextCache& texts_;
    int width_, height_;
    std::vector<SDL_Rect> clips_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace desktop
