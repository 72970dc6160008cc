/*
 * Simulates a particle effect in steps of game time. Playing sets the flags and resets the cycle;
 * each update then hands the frame's time to advance, which ages, moves and removes the particles
 * already out before it emits new ones. The playing flag outlasts the emitting flag in a
 * non-looping system, until its last particle is gone. Stopping clears both at once.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {

REGISTER_COMPONENT(ParticleSystem)

namespace {
// Turns zero, negative, infinite and NaN settings into the fallback, so they cannot spread through
// the simulation.
float sane(float v, float fallback = 0) {
    return std::isfinite(v) && v > 0 ? v : fallback;
}
// A cycle this short still plays, without spinning through thousands of cycles in one step.
constexpr double kShortestCycle = 0.01;
}  // namespace

std::vector<ParticleSystem*> ParticleSystem::withChildrenList(bool withChildren) {
    if (!withChildren) return {this};
    return gameObject().getComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::play(bool withChildren) {
    for (ParticleSystem* p : withChildrenList(withChildren)) p->playSelf();
}

void ParticleSystem::stop(bool withChildren, StopBehavior behavior) {
    for (ParticleSystem* p : withChildrenList(withChildren)) p->stopSelf(behavior);
}

void ParticleSystem::clear(bool withChildren) {
    for (ParticleSystem* p : withChildrenList(withChildren)) p->particles_.clear();
}

bool ParticleSystem::isAlive(bool withChildren) const {
    if (!withChildren) return playing_ || !particles_.empty();
    for (const ParticleSystem* p : gameObject().getComponentsInChildren<ParticleSystem>(true))
        if (p->playing_ || !p->particles_.empty()) return true;
    return false;
}

void ParticleSystem::playSelf() {
    // Playing a system that plays already changes nothing, as a second tap on a glowing button.
    if (playing_) return;
    // burstDue_ makes the first step emit a burst although no cycle has ended yet.
    playing_ = emitting_ = burstDue_ = true;
    time_ = 0;
    toEmit_ = 0;
}

void ParticleSystem::stopSelf(StopBehavior behavior) {
    playing_ = emitting_ = burstDue_ = false;
    time_ = 0;
    if (behavior == StopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::emit(int count) {
    // Lowering maxParticles below the present number makes room negative; the loop then emits
    // nothing and the extra particles live out their time.
    const int room = std::max(0, maxParticles) - static_cast<int>(particles_.size());
    count = std::min(count, room);
    if (count > 0 && !seeded_) {
        // Seeded at the first emission, so that a seed set after the component was added still counts.
        random_.seed(randomSeed != 0 ? randomSeed : instanceId() * 0x9E3779B97F4A7C15ull);
        seeded_ = true;
    }
    const Vec3 origin = transform().position();
    for (int i = 0; i < count; ++i) {
        // A uniform direction on the unit sphere.
        const float z = random_.nextRange(-1.0f, 1.0f);
        const float angle = random_.nextRange(0.0f, 2 * kPi);
        // The radius of the sphere's slice at height z: 0.8 for z = 0.6. The max keeps rounding
        // from giving sqrt a negative value.
        const float r = std::sqrt(std::max(0.0f, 1 - z * z));
        Particle p;
        p.position = origin;
        p.velocity =
            Vec3{r * std::cos(angle), r * std::sin(angle), z} * (std::isfinite(startSpeed) ? startSpeed : 0);
        // A lifetime of 0 is removed by the next step, as its age has then reached it.
        p.lifetime = sane(startLifetime);
        p.size = sane(startSize);
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::advance(float seconds) {
    const double dt = sane(seconds);
    // The particles out already age and move first; new ones start at age 0.
    Vec3 fall{};
    if (std::isfinite(gravityModifier) && gravityModifier != 0) {
        const auto* physics = world().findSystem<PhysicsSystem>();
        fall = (physics ? physics->gravity() : PhysicsSystem::kDefaultGravity) * gravityModifier;
    }
    for (Particle& p : particles_) {
        p.age += static_cast<float>(dt);
        // Velocity changes before position, so the fall of this step already counts in the move.
        p.velocity += fall * static_cast<float>(dt);
        p.position += p.velocity * static_cast<float>(dt);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        const double cycle = std::max(kShortestCycle, static_cast<double>(sane(duration)));
        double emitFor = dt;
        double next = time_ + dt;
        int bursts = burstDue_ ? 1 : 0;
        burstDue_ = false;
        if (next >= cycle) {
            if (loop) {
                // With a cycle of 5, time 4.9 and a step of 0.2, next is 5.1: one cycle ends, one
                // burst is added and time goes on at 0.1.
                const double cycles = std::floor(next / cycle);
                // The cap bounds the work and keeps the conversion to int in range after a huge
                // step.
                bursts += static_cast<int>(std::min(cycles, 1000.0));
                next -= cycles * cycle;
            } else {
                // Only the rest of the duration emits: from 4.9 of 5 seconds, a step of 0.2 counts
                // as 0.1.
                emitFor = cycle - time_;
                next = cycle;
                emitting_ = false;
            }
        }
        time_ = next;
        for (int i = 0; i < bursts; ++i) emit(std::max(0, burstCount));
        // Fractions carry over between steps. A rate of 10 at 0.016 seconds adds 0.16, so the
        // seventh step reaches 1.12, emits one and keeps 0.12. Particles that find no room are
        // dropped, not saved up.
        toEmit_ += sane(rateOverTime) * emitFor;
        const double whole = std::floor(toEmit_);
        toEmit_ -= whole;
        emit(static_cast<int>(std::min(whole, 1e6)));
    }
    // Comes after the emission, so particles born in the final step keep the system playing until
    // they expire.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::onEnable() {
    if (playOnAwake) playSelf();
}

// Enabling the component again therefore starts from an empty effect, and only by itself when
// playOnAwake is set.
void ParticleSystem::onDisable() {
    stopSelf(StopBehavior::StopEmittingAndClear);
}

void ParticleSystem::onUpdate() {
    advance(world().clock().deltaTime());
}

}  // namespace engine
