// Shakes the view of the camera on its object. A shake is `numberOfShakes` strokes, each out along a
// random direction and back, `distance` far at first (times `shakeAmount` per axis; turning by up to
// `rotationAmount` degrees per axis) and `decay` less far with every stroke; `speed` sets how fast a
// stroke goes (a stroke takes pi / speed seconds of real time). The strength is `strengthModifier`,
// times the time scale at the start of the shake when `multiplyByTimeScale` is on.
//
// Shakes started while others run add up into one displacement. The displacement moves the view only
// (Camera::setViewOffset), on top of wherever other code moves the camera, and is gone when the last
// shake ends.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/scene/Component.h"

namespace engine {

class CameraShake : public Component {
public:
    int numberOfShakes = 2;
    Vec3 shakeAmount{1, 1, 1};
    Vec3 rotationAmount{1, 1, 1};
    float distance = 0.1f;
    float speed = 50;
    float decay = 0.2f;
    float strengthModifier = 1;
    bool multiplyByTimeScale = true;
    // 0: a seed of its own.
    std::uint64_t randomSeed = 0;
    FIELDS(Component, numberOfShakes, shakeAmount, rotationAmount, distance, speed, decay, strengthModifier,
           multiplyByTimeScale, randomSeed)

    // Starts a shake with the settings above.
    void shake();
    bool isShaking() const { return !shakes_.empty(); }

protected:
    void onLateUpdate() override;
    void onDisable() override;

private:
    struct Stroke {
        Vec3 direction;  // unit
        float amplitude;
    };
    struct Running {
        std::vector<Stroke> strokes;
        double elapsed = 0;
    };
    // Seconds one stroke takes.
    double strokeTime() const;
    void applyOffset();

    std::vector<Running> shakes_;
    DefaultRandom random_{1};
    bool seeded_ = false;
};

}  // namespace engine
