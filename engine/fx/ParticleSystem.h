// A particle effect. While playing it emits particles (a burst at the start of each cycle and a steady
// rate) from its object's world position in random directions; each lives `startLifetime` seconds of
// game time and then goes. A looping system plays until stopped; a non-looping one emits for
// `duration` seconds and stops by itself once its last particle is gone. Stopping ends the emission
// at once; the particles already out live on unless cleared. The desktop host draws `particles()` as
// short-lived shapes; headless, the same simulation runs undrawn.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/scene/Component.h"

namespace engine {

class ParticleSystem : public Component {
public:
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 1;
    float startSpeed = 2;
    float startSize = 0.2f;
    Color startColor{1, 1, 1, 1};
    float rateOverTime = 10;
    int burstCount = 0;
    int maxParticles = 1000;
    float gravityModifier = 0;
    // 0: a seed of its own, different for each system.
    std::uint64_t randomSeed = 0;
    FIELDS(Component, duration, loop, playOnAwake, startLifetime, startSpeed, startSize, startColor,
           rateOverTime, burstCount, maxParticles, gravityModifier, randomSeed)

    NAMED_ENUM_NESTED(StopBehavior, int, StopEmitting, StopEmittingAndClear)

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0;
        float lifetime = 0;
        float size = 0;
        Color color;
    };

    // The withChildren forms also act on every particle system below this object.
    void play(bool withChildren = true);
    void stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void clear(bool withChildren = true);

    // Played and not yet stopped (a finished non-looping system stops once its particles are gone).
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    // Playing or with particles still out.
    bool isAlive(bool withChildren = true) const;
    // Seconds into the current cycle.
    float time() const { return static_cast<float>(time_); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // One simulation step of game seconds (the per-frame step calls it).
    void advance(float seconds);

protected:
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    std::vector<ParticleSystem*> withChildrenList(bool withChildren);
    void playSelf();
    void stopSelf(StopBehavior behavior);
    void emit(int count);

    std::vector<Particle> particles_;
    DefaultRandom random_{1};  // its own source: effects never shift the game's random draws
    double time_ = 0;
    double toEmit_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool burstDue_ = false;
    bool seeded_ = false;
};

}  // namespace engine
