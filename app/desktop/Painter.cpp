/*
 * Turns drawing requests into SDL renderer calls on a picture whose y axis runs downwards. Plain
 * shapes end in fillRect or in triangle lists; rectPart chooses between a plain copy and
 * triangles, and text draws its cached picture through texture. The clip stack is state shared by
 * all drawing: pushClip and popClip change it and applyClip hands its top to the renderer, so each
 * push needs one pop.
 */
#include "app/desktop/Painter.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace desktop {
namespace {

// Clamped first, as a value past 255 would wrap in the cast; 0.5 gives 128.
Uint8 byte(float v) {
    return static_cast<Uint8>(std::lround(engine::clamp01(v) * 255));
}

SDL_Color sdl(Rgba c) {
    return {c.r, c.g, c.b, c.a};
}

// With start 10, room 100 and size 40 the results are 10, 40 and 70. A size above the room sticks
// out: at both ends when centred, before the start with End.
float placed(BoxAlign align, float start, float room, float size) {
    switch (align) {
        case BoxAlign::Start:
            return start;
        case BoxAlign::Center:
            return start + (room - size) / 2;
        case BoxAlign::End:
            return start + room - size;
    }
    return start;
}

struct AxisPart {
    SDL_FRect dst;
    float u0, u1, v0, v1;
};

// When the rectangle is upright (not turned) and the part is a rectangle of it, that part as a picture
// rectangle and its span of fractions.
std::optional<AxisPart> axisAlignedPart(const std::array<SDL_FPoint, 4>& c,
                                        const std::vector<engine::Vec2>& f) {
    if (f.size() != 4) return std::nullopt;
    // Corners and points both have to run bottom-left, top-left, top-right, bottom-right. The
    // comparison is exact; a rectangle off by a rounding error takes the general path.
    if (c[0].x != c[1].x || c[2].x != c[3].x || c[1].y != c[2].y || c[0].y != c[3].y) return std::nullopt;
    if (f[0].x != f[1].x || f[2].x != f[3].x || f[0].y != f[3].y || f[1].y != f[2].y) return std::nullopt;
    AxisPart p{{},
               std::min(f[0].x, f[2].x),
               std::max(f[0].x, f[2].x),
               std::min(f[0].y, f[1].y),
               std::max(f[0].y, f[1].y)};
    // A mirrored rectangle (negative scale) would need a flipped copy; the general path draws it.
    if (c[3].x < c[0].x || c[1].y > c[0].y) return std::nullopt;
    const float w = c[3].x - c[0].x, h = c[0].y - c[1].y;
    // For a left edge at 100, a bottom at 300, a size of 200 by 50 and the part u 0 to 0.25, v 0
    // to 1, this gives x 100, y 250, width 50, height 50.
    p.dst = {c[0].x + p.u0 * w, c[0].y - p.v1 * h, (p.u1 - p.u0) * w, (p.v1 - p.v0) * h};
    return p;
}

}  // namespace

Rgba Painter::toRgba(const engine::Color& c, float alpha) {
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha)};
}

SDL_FRect Painter::fromScreen(const engine::Rect& r) const {
    // The engine's y is the lower edge, so the height is added to reach the top: y 20 and height
    // 30 in a picture 600 high give 550.
    return {r.x, height_ - (r.y + r.height), r.width, r.height};
}

void Painter::clear(Rgba color) {
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 255);
    SDL_RenderClear(renderer_);
}

void Painter::fillRect(const SDL_FRect& r, Rgba color) {
    if (color.a == 0 || r.w <= 0 || r.h <= 0) return;
    // Opaque fills need no blending, which the software renderer does much faster.
    SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_, &r);
}

void Painter::fillQuad(const std::array<SDL_FPoint, 4>& corners, Rgba color) {
    if (color.a == 0) return;
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{corners[i], sdl(color), SDL_FPoint{0, 0}};
    // Two triangles that share the diagonal from corner 0 to corner 2; with corners out of edge
    // order they would not cover the shape.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void Painter::fillEllipse(SDL_FPoint centre, float radiusX, float radiusY, Rgba color) {
    if (color.a == 0 || radiusX <= 0 || radiusY <= 0) return;
    constexpr int kSides = 20;
    SDL_Vertex v[kSides + 1];
    int indices[kSides * 3];
    v[0] = SDL_Vertex{centre, sdl(color), SDL_FPoint{0, 0}};
    for (int i = 0; i < kSides; ++i) {
        const float a = static_cast<float>(i) / kSides * 2 * static_cast<float>(M_PI);
        v[i + 1] = SDL_Vertex{
            {centre.x + radiusX * std::cos(a), centre.y + radiusY * std::sin(a)}, sdl(color), {0, 0}};
        indices[i * 3] = 0;
        indices[i * 3 + 1] = i + 1;
        // The last side wraps round: i = 19 gives 20 % 20 + 1 = 1, the first rim vertex.
        indices[i * 3 + 2] = (i + 1) % kSides + 1;
    }
    SDL_RenderGeometry(renderer_, nullptr, v, kSides + 1, indices, kSides * 3);
}

void Painter::line(SDL_FPoint a, SDL_FPoint b, Rgba color, float thickness) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::hypot(dx, dy);
    if (len <= 0) return;
    // Half the thickness along the normal, to each side. From (0, 0) to (10, 0) with thickness 2
    // the quad spans y -1 to 1 and ends flush with both points.
    const float nx = -dy / len * thickness / 2, ny = dx / len * thickness / 2;
    fillQuad(
        {SDL_FPoint{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}},
        color);
}

void Painter::frame(const SDL_FRect& r, Rgba color, float t) {
    fillRect({r.x, r.y, r.w, t}, color);
    fillRect({r.x, r.y + r.h - t, r.w, t}, color);
    // The side strips leave out the corners, which would otherwise be blended twice with a
    // translucent colour.
    fillRect({r.x, r.y + t, t, r.h - 2 * t}, color);
    fillRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, color);
}

void Painter::rectPart(const std::array<SDL_FPoint, 4>& c, const std::vector<engine::Vec2>& fractions,
                       SDL_Texture* texture, Rgba tint) {
    if (tint.a == 0 || fractions.size() < 3) return;
    if (const auto box = axisAlignedPart(c, fractions)) {
        // The common case, an upright rectangle or a bar of one, goes the renderer's fast way.
        if (!texture) return fillRect(box->dst, tint);
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        // Texture rows run downwards while v runs upwards: in a texture 100 high the part v 0 to
        // 0.4 starts at row 60 and is 40 high. At least one pixel is taken, so that a very thin
        // part does not give an empty source.
        const SDL_Rect src{static_cast<int>(std::lround(box->u0 * w)),
                           static_cast<int>(std::lround((1 - box->v1) * h)),
                           std::max(1, static_cast<int>(std::lround((box->u1 - box->u0) * w))),
                           std::max(1, static_cast<int>(std::lround((box->v1 - box->v0) * h)))};
        return this->texture(texture, &src, box->dst, tint);
    }
    // Affine rectangles: a point is the bottom-left corner plus u along the bottom edge and v up the left.
    const SDL_FPoint origin = c[0];
    const SDL_FPoint across{c[3].x - c[0].x, c[3].y - c[0].y};
    const SDL_FPoint up{c[1].x - c[0].x, c[1].y - c[0].y};
    vertices_.clear();
    indices_.clear();
    for (const engine::Vec2& f : fractions)
        vertices_.push_back(
            SDL_Vertex{{origin.x + across.x * f.x + up.x * f.y, origin.y + across.y * f.x + up.y * f.y},
                       sdl(tint),
                       {f.x, 1 - f.y}});
    // A fan around point 0, which is why the part must be convex: 5 points give (0,1,2), (0,2,3)
    // and (0,3,4).
    for (int i = 1; i + 1 < static_cast<int>(fractions.size()); ++i) {
        indices_.push_back(0);
        indices_.push_back(i);
        indices_.push_back(i + 1);
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void Painter::texture(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, Rgba tint,
                      double angle) {
    if (!texture || tint.a == 0 || dst.w <= 0 || dst.h <= 0) return;
    // The tint stays on the texture after the call, so it is set on each draw, even when white.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    if (angle == 0)
        SDL_RenderCopyF(renderer_, texture, src, &dst);
    else
        SDL_RenderCopyExF(renderer_, texture, src, &dst, angle, nullptr, SDL_FLIP_NONE);
}

SDL_FRect Painter::text(const TextLook& look, const SDL_FRect& box, BoxAlign horizontal, BoxAlign vertical,
                        float alpha, float scale) {
    const TextTexture* picture = texts_.get(look);
    if (!picture || !(scale > 0)) return {box.x, box.y, 0, 0};
    // The text block is what gets aligned, not the picture around it: centred in a box at 10, 100
    // wide, a block 40 wide starts at 40, and with originX 3 the picture starts at 37.
    float left = placed(horizontal, box.x, box.w, picture->blockWidth * scale);
    float top = placed(vertical, box.y, box.h, picture->blockHeight * scale);
    // Unscaled texts land on whole pixels, so that their glyphs stay sharp.
    if (scale == 1) left = std::round(left), top = std::round(top);
    const SDL_FRect dst{left - picture->originX * scale, top - picture->originY * scale,
                        picture->width * scale, picture->height * scale};
    texture(picture->texture, nullptr, dst, Rgba{255, 255, 255, byte(alpha)});
    return dst;
}

void Painter::pushClip(const SDL_FRect& r) {
    // Rounded outwards so that partly covered pixels stay in: x 10.4 and width 5.2 give pixels 10
    // to 15, a width of 6.
    SDL_Rect clip{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                  static_cast<int>(std::ceil(r.x + r.w) - std::floor(r.x)),
                  static_cast<int>(std::ceil(r.y + r.h) - std::floor(r.y))};
    if (!clips_.empty()) {
        SDL_Rect cut;
        // Without overlap an empty rectangle is kept, and whatever is nested in it comes out empty
        // too.
        if (!SDL_IntersectRect(&clips_.back(), &clip, &cut)) cut = SDL_Rect{clip.x, clip.y, 0, 0};
        clip = cut;
    }
    clips_.push_back(clip);
    applyClip();
}

void Painter::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

bool Painter::visible(const SDL_FRect& r) const {
    // Rectangles that only touch an edge from outside do not count.
    if (r.x >= width_ || r.y >= height_ || r.x + r.w <= 0 || r.y + r.h <= 0) return false;
    if (clips_.empty()) return true;
    const SDL_Rect& c = clips_.back();
    return c.w > 0 && c.h > 0 && r.x < c.x + c.w && r.y < c.y + c.h && r.x + r.w > c.x && r.y + r.h > c.y;
}

void Painter::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else if (clips_.back().w <= 0 || clips_.back().h <= 0) {
        // SDL reads an empty rectangle as "no clip"; a one-pixel rectangle off the picture hides all.
        const SDL_Rect none{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &none);
    } else {
        SDL_RenderSetClipRect(renderer_, &clips_.back());
    }
}

}  // namespace desktop
