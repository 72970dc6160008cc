#include "app/desktop/Painter.h"

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

Uint8 byte(float v) {
    return static_cast<Uint8>(std::lround(engine::clamp01(v) * 255));
}

SDL_Color sdl(Rgba c) {
    return {c.r, c.g, c.b, c.a};
}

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

}  // namespace

Rgba Painter::toRgba(const engine::Color& c, float alpha) {
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha)};
}

SDL_FRect Painter::fromScreen(const engine::Rect& r) const {
    return {r.x, height_ - (r.y + r.height), r.width, r.height};
}

void Painter::clear(Rgba color) {
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 255);
    SDL_RenderClear(renderer_);
}

void Painter::fillRect(const SDL_FRect& r, Rgba color) {
    if (color.a == 0 || r.w <= 0 || r.h <= 0) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer_, &r);
}

void Painter::fillQuad(const std::array<SDL_FPoint, 4>& corners, Rgba color) {
    if (color.a == 0) return;
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{corners[i], sdl(color), SDL_FPoint{0, 0}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

void Painter::fillCircle(SDL_FPoint centre, float radius, Rgba color) {
    if (color.a == 0 || radius <= 0) return;
    constexpr int kSides = 20;
    SDL_Vertex v[kSides + 1];
    int indices[kSides * 3];
    v[0] = SDL_Vertex{centre, sdl(color), SDL_FPoint{0, 0}};
    for (int i = 0; i < kSides; ++i) {
        const float a = static_cast<float>(i) / kSides * 2 * static_cast<float>(M_PI);
        v[i + 1] = SDL_Vertex{
            {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}, sdl(color), {0, 0}};
        indices[i * 3] = 0;
        indices[i * 3 + 1] = i + 1;
        indices[i * 3 + 2] = (i + 1) % kSides + 1;
    }
    SDL_RenderGeometry(renderer_, nullptr, v, kSides + 1, indices, kSides * 3);
}

void Painter::line(SDL_FPoint a, SDL_FPoint b, Rgba color, float thickness) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::hypot(dx, dy);
    if (len <= 0) return;
    const float nx = -dy / len * thickness / 2, ny = dx / len * thickness / 2;
    fillQuad(
        {SDL_FPoint{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}},
        color);
}

void Painter::frame(const SDL_FRect& r, Rgba color, float t) {
    fillRect({r.x, r.y, r.w, t}, color);
    fillRect({r.x, r.y + r.h - t, r.w, t}, color);
    fillRect({r.x, r.y + t, t, r.h - 2 * t}, color);
    fillRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, color);
}

void Painter::texture(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, Rgba tint,
                      double angle) {
    if (!texture || tint.a == 0 || dst.w <= 0 || dst.h <= 0) return;
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    if (angle == 0)
        SDL_RenderCopyF(renderer_, texture, src, &dst);
    else
        SDL_RenderCopyExF(renderer_, texture, src, &dst, angle, nullptr, SDL_FLIP_NONE);
}

SDL_FRect Painter::text(const TextLook& look, const SDL_FRect& box, BoxAlign horizontal, BoxAlign vertical,
                        float alpha) {
    const TextTexture* picture = texts_.get(look);
    if (!picture) return {box.x, box.y, 0, 0};
    const float left = std::round(placed(horizontal, box.x, box.w, static_cast<float>(picture->blockWidth)));
    const float top = std::round(placed(vertical, box.y, box.h, static_cast<float>(picture->blockHeight)));
    const SDL_FRect dst{left - picture->originX, top - picture->originY, static_cast<float>(picture->width),
                        static_cast<float>(picture->height)};
    texture(picture->texture, nullptr, dst, Rgba{255, 255, 255, byte(alpha)});
    return dst;
}

void Painter::pushClip(const SDL_FRect& r) {
    SDL_Rect clip{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                  static_cast<int>(std::ceil(r.x + r.w) - std::floor(r.x)),
                  static_cast<int>(std::ceil(r.y + r.h) - std::floor(r.y))};
    if (!clips_.empty()) {
        SDL_Rect cut;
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
