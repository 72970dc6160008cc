// The particles of a particle system as short-lived dots: each fades out as it ages and shows as a disc
// `pixelsPerSize` picture pixels across per unit of its size (never less than a pixel wide). The world
// layer places them through its camera, the canvas layer through their canvas.
#pragma once

#include <SDL2/SDL.h>

#include <algorithm>
#include <optional>

#include "app/desktop/Painter.h"
#include "engine/fx/ParticleSystem.h"

namespace desktop {

// `place` turns a particle's world position into picture pixels, or nothing where it cannot show.
template <class Place>
void paintParticles(const engine::ParticleSystem& system, Painter& painter, float pixelsPerSize, float alpha,
                    Place&& place) {
    for (const auto& p : system.particles()) {
        const float life = p.lifetime > 0 ? std::clamp(1 - p.age / p.lifetime, 0.0f, 1.0f) : 0;
        if (life <= 0) continue;
        const std::optional<SDL_FPoint> at = place(p.position);
        if (!at) continue;
        const float radius = std::max(1.0f, p.size * 0.5f * pixelsPerSize);
        painter.fillCircle(*at, radius, Painter::toRgba(p.color, life * alpha));
    }
}

}  // namespace desktop
