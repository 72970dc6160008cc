/*
 * Drives ParticleSystem through a World in frames of a sixtieth of a second and checks emission,
 * playback state and how both react to child systems, activation and the time scale. The fixture
 * makes a scene object with a seeded system, a test then sets its fields, and stepping the world
 * moves the particles. Expected counts follow from rate, lifetime and the number of frames, so
 * changing the frame length shifts them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/fx/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

class FxFixture : public ::testing::Test {
protected:
    ParticleSystem& effect(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject& o = world.createObject(name, parent);
        auto* p = o.addComponent<ParticleSystem>();
        // One seed for every system keeps runs repeatable and lets two systems with equal settings
        // be compared particle by particle.
        p->randomSeed = 7;
        return *p;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
    World world;
};

}  // namespace

TEST_F(FxFixture, ALoopingSystemEmitsAtItsRateAndEachParticleLivesItsLifetime) {
    ParticleSystem& p = effect("Glow");
    p.transform().setPosition({1, 2, 3});
    p.rateOverTime = 30;
    p.startLifetime = 0.5f;
    p.startSpeed = 2;
    frames(1);  // the first step comes the frame after the system was made
    EXPECT_TRUE(p.isPlaying());
    frames(60);
    // Half a second of emission at 30 a second is out at any time.
    EXPECT_NEAR(p.particleCount(), 15, 1);
    for (const auto& particle : p.particles()) {
        EXPECT_LT(particle.age, 0.5f);
        // Particles leave the emitter in a straight line at speed 2, so one that is 0.25 s old
        // must be 0.5 away, whatever its direction.
        EXPECT_NEAR(Vec3::distance(particle.position, {1, 2, 3}), 2 * particle.age, 1e-4f);
        EXPECT_EQ(particle.color, Color::white());
    }
    // Ten more seconds are twenty lifetimes: births and deaths must stay in balance, with no drift
    // in the count.
    frames(600);
    EXPECT_TRUE(p.isPlaying());  // a loop never ends by itself
    EXPECT_NEAR(p.particleCount(), 15, 1);
}

TEST_F(FxFixture, ANonLoopingBurstStopsByItselfOnceItsParticlesAreGone) {
    ParticleSystem& p = effect("Burst");
    p.loop = false;
    p.duration = 0.5f;
    // With no steady emission the burst is the only source, so the counts below can be exact.
    p.rateOverTime = 0;
    p.burstCount = 12;
    p.startLifetime = 1;
    frames(2);
    EXPECT_EQ(p.particleCount(), 12);
    // 47 frames in all are about 0.78 s: past the 0.5 s duration, so emission is over, but short
    // of the 1 s lifetime.
    frames(45);
    EXPECT_FALSE(p.isEmitting());
    EXPECT_TRUE(p.isPlaying());  // still out
    EXPECT_TRUE(p.isAlive());
    // The total of 62 frames is about 1.03 s, so the whole burst has outlived its lifetime and the
    // system stops without a call to stop().
    frames(15);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_TRUE(p.isStopped());
    p.play(false);  // plays again from the start
    frames(1);
    EXPECT_EQ(p.particleCount(), 12);
}

TEST_F(FxFixture, StopEndsEmissionAndClearRemovesWhatIsOut) {
    ParticleSystem& p = effect("Orb");
    p.startLifetime = 0.5f;
    frames(30);
    const int out = p.particleCount();
    ASSERT_GT(out, 0);
    // A plain stop() ends emission only: isPlaying() turns false at once, while isAlive() stays
    // true until the last particle has aged out.
    p.stop();
    EXPECT_FALSE(p.isPlaying());
    EXPECT_TRUE(p.isAlive());
    frames(1);
    EXPECT_LE(p.particleCount(), out);  // none new
    // 31 frames after the stop are about 0.52 s, so even the youngest particle has passed its 0.5
    // s.
    frames(30);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_FALSE(p.isAlive());

    p.play();
    frames(10);
    ASSERT_GT(p.particleCount(), 0);
    p.stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_TRUE(p.isStopped());
}

TEST_F(FxFixture, WithChildrenReachesEverySystemBelow) {
    ParticleSystem& root = effect("DieEffect");
    // A chain three levels deep: reaching b shows that calls go further down than the direct
    // children.
    ParticleSystem& a = effect("A", &root.gameObject());
    ParticleSystem& b = effect("B", &a.gameObject());
    frames(10);
    // Passing false limits the call to this one system; by default the systems below are included.
    root.stop(false);
    EXPECT_FALSE(root.isPlaying());
    EXPECT_TRUE(a.isPlaying());
    root.stop();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FALSE(b.isPlaying());
    EXPECT_TRUE(root.isAlive());  // the children's particles are still out
    EXPECT_EQ(root.isAlive(false), root.particleCount() > 0);
    root.clear();
    EXPECT_EQ(a.particleCount() + b.particleCount(), 0);
    EXPECT_FALSE(root.isAlive());
    root.play();
    EXPECT_TRUE(b.isPlaying());
}

TEST_F(FxFixture, DeactivationClearsAndReactivationPlaysOnAwakeAgain) {
    ParticleSystem& p = effect("Aura");
    frames(20);
    ASSERT_GT(p.particleCount(), 0);
    // No frame runs between the change and the checks, so clearing and restarting must happen
    // within setActive itself.
    p.gameObject().setActive(false);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_FALSE(p.isPlaying());
    p.gameObject().setActive(true);
    EXPECT_TRUE(p.isPlaying());
    // playOnAwake counts at each activation, not just the first, so turning it off keeps the next
    // one silent.
    p.playOnAwake = false;
    p.gameObject().setActive(false);
    p.gameObject().setActive(true);
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(FxFixture, ParticlesFollowGameTimeAndTheirSeed) {
    ParticleSystem& a = effect("A");
    ParticleSystem& b = effect("B");
    a.gravityModifier = b.gravityModifier = 1;
    frames(30);
    // The loop below indexes both lists by a's count, so unequal counts must end the test here.
    ASSERT_EQ(a.particleCount(), b.particleCount());
    for (int i = 0; i < a.particleCount(); ++i)
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
    const auto before = a.particles();
    // At scale zero the world still steps, but no game time passes: particles neither move, age
    // out nor appear.
    world.clock().setTimeScale(0);
    frames(30);
    ASSERT_EQ(a.particleCount(), static_cast<int>(before.size()));
    EXPECT_EQ(a.particles().front().position, before.front().position);
}

TEST_F(FxFixture, BrokenSettingsFromATemplateEmitNothingAndBreakNothing) {
    const auto json = parseJson(R"({"name":"Bad","components":[{"type":"ParticleSystem",
        "rateOverTime":-5,"burstCount":-3,"maxParticles":-1,"startLifetime":-1,"duration":0}]})");
    std::vector<std::string> errors;
    SceneObject* proto = Resources::buildTemplate(*json, "Prefabs/Effect/Bad", &errors);
    ASSERT_NE(proto, nullptr);
    // Out-of-range settings are not template errors. They reach the component unchanged, so the
    // running system has to cope with them.
    EXPECT_TRUE(errors.empty());
    SceneObject* made = world.instantiate(*proto);
    auto* p = made->getComponent<ParticleSystem>();
    EXPECT_EQ(p->rateOverTime, -5);
    frames(120);
    EXPECT_EQ(p->particleCount(), 0);
    // Bad settings suppress the particles but do not end playback.
    EXPECT_TRUE(p->isPlaying());
}
