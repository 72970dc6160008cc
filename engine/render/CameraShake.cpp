/*
 * Turns each shake() into a list of random strokes and, in every late update, adds the running
 * strokes up into one view offset for the camera. shake() only queues; the view moves from the
 * next late update on. applyOffset() overwrites the camera's offset, so other code cannot keep one
 * of its own while a shake runs.
 */
#include "engine/render/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace engine {

REGISTER_COMPONENT(CameraShake)

namespace {
// Settings from a template are checked here: no endless or runaway shakes.
constexpr int kMostStrokes = 100;
float finite(float v) {
    return std::isfinite(v) ? v : 0.0f;
}
}  // namespace

// At speed 50 a stroke takes about 0.063 s, half a sine period: out and back. Zero, negative or
// non-finite speeds count as 50.
double CameraShake::strokeTime() const {
    const double s = std::isfinite(speed) && speed > 0 ? speed : 50;
    return kPi / s;
}

void CameraShake::shake() {
    // Seeded at the first shake, so randomSeed can be set until then; later changes have no
    // effect.
    if (!seeded_) {
        random_.seed(randomSeed != 0 ? randomSeed : instanceId() * 0x9E3779B97F4A7C15ull);
        seeded_ = true;
    }
    float strength = finite(strengthModifier);
    if (multiplyByTimeScale) strength *= world().clock().timeScale();
    // Distance 0.1 with decay 0.2 gives amplitudes 0.1, 0.08, 0.064.
    const float keep = 1 - std::clamp(finite(decay), 0.0f, 1.0f);
    Running running;
    float amplitude = finite(distance) * strength;
    for (int i = 0; i < std::clamp(numberOfShakes, 0, kMostStrokes); ++i) {
        // A random direction: a point in the unit ball, pushed out to its surface.
        Vec3 d;
        // Points outside the ball are drawn again, or directions would crowd towards the cube's
        // corners; points near zero have no dependable direction.
        do {
            d = {random_.nextRange(-1.0f, 1.0f), random_.nextRange(-1.0f, 1.0f),
                 random_.nextRange(-1.0f, 1.0f)};
        } while (d.length() > 1 || d.length() < 1e-3f);
        running.strokes.push_back({d.normalized(), amplitude});
        amplitude *= keep;
    }
    // applyOffset() relies on a stored shake having strokes, as size() - 1 would wrap at zero.
    if (!running.strokes.empty()) shakes_.push_back(std::move(running));
}

void CameraShake::onLateUpdate() {
    if (shakes_.empty()) return;
    const double dt = world().clock().unscaledDeltaTime();
    const double stroke = strokeTime();
    for (auto& s : shakes_) s.elapsed += dt;
    std::erase_if(shakes_, [&](const Running& s) {
        return s.elapsed >= stroke * static_cast<double>(s.strokes.size());
    });
    // Runs even when the last shake was just removed, which returns the view to rest.
    applyOffset();
}

void CameraShake::applyOffset() {
    Camera* camera = getComponent<Camera>();
    if (!camera) return;
    const double stroke = strokeTime();
    Vec3 offset{}, turn{};
    for (const auto& s : shakes_) {
        // With strokes of 0.063 s, 0.1 s elapsed gives 1.59: stroke 1, 0.59 of the way through.
        const size_t index = std::min(s.strokes.size() - 1, static_cast<size_t>(s.elapsed / stroke));
        const double within = s.elapsed / stroke - static_cast<double>(index);
        const Stroke& k = s.strokes[index];
        const float wave = k.amplitude * static_cast<float>(std::sin(kPi * std::clamp(within, 0.0, 1.0)));
        offset += k.direction.scaled(shakeAmount) * wave;
        // Turning is measured against the full distance: a whole stroke turns by rotationAmount degrees.
        const float share = distance != 0 && std::isfinite(distance) ? wave / distance : 0.0f;
        turn += k.direction.scaled(rotationAmount) * share;
    }
    camera->setViewOffset(offset, shakes_.empty() ? Quat::identity() : Quat::euler(turn));
}

void CameraShake::onDisable() {
    shakes_.clear();
    applyOffset();
}

}  // namespace engine
