/*
 * Shows effects through the manager in a test world, steps frames and reads back the live
 * components and the pool. A typical test calls ShowEffect, picks up the resulting EffectRecyle,
 * and then lets its show time run out or moves its fighter. Time advances only through frame(), at
 * 1/60 s a step, so the frame counts below are chosen against the show times. Finished effects are
 * expected back in effectObjectPool, inactive and parented to the manager.
 */
#include "core/MediaFixture.h"
#include "core/fx/EffectManager.h"

namespace {

class EffectManagerTest : public MediaFixture {
protected:
    EffectManager& effects() { return *EffectManager::Instance(); }
    engine::SceneObject& fighter(engine::Vec3 at) {
        engine::SceneObject& f = world.createObject("Fighter");
        f.transform().setPosition(at);
        return f;
    }
    // Gives the first live effect found, or null. With several alive it cannot tell them apart, so
    // it suits tests that have one at a time.
    EffectRecyle* shown() {
        for (EffectRecyle* e : world.findComponents<EffectRecyle>())
            if (e->alive) return e;
        return nullptr;
    }
};

TEST_F(EffectManagerTest, AnEffectThatHasShownReturnsToThePoolAndIsReusedLastInFirstOut) {
    effects().ShowEffect("Spark", nullptr, {1, 2, 3}, 0.5f, false);
    effects().ShowEffect("Spark", nullptr, {4, 5, 6}, 0.25f, false);
    auto live = world.findComponents<EffectRecyle>();
    ASSERT_EQ(live.size(), 2u);
    EffectRecyle* longer = live[0];
    EffectRecyle* shorter = live[1];
    EXPECT_NE(longer, shorter);  // two at once take two instances
    EXPECT_EQ(shorter->transform().position().x, 4);

    // Forty frames are about 0.67 s, so both show times run out. The 0.25 s effect enters the pool
    // first and the 0.5 s one lands on top of it, which decides the order of reuse below.
    for (int i = 0; i < 40; ++i) frame();
    ASSERT_EQ(effects().effectObjectPool["Spark"].size(), 2u);
    EXPECT_FALSE(longer->gameObject().activeSelf());
    EXPECT_EQ(longer->gameObject().parent(), &effects().gameObject());

    EXPECT_EQ(effects().ApplyEffect("Spark"), longer);  // returned last, reused first
    EXPECT_EQ(effects().ApplyEffect("Spark"), shorter);
    EXPECT_EQ(world.findComponents<EffectRecyle>(true).size(), 2u);  // nothing new was made
}

TEST_F(EffectManagerTest, AReusedEffectShowsItsTemplatesRotationAndScale) {
    effects().ShowEffect("Spark", nullptr, {}, 0, true);
    EffectRecyle* effect = shown();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().localScale().z, -2);  // mirrored
    // Spoils the rotation on purpose: the 90 degrees expected after reuse can then only come from
    // setting it again.
    effect->transform().setLocalEulerAngles({0, 10, 0});
    frame();  // a show time of 0 ends at the first frame step
    EXPECT_FALSE(effect->alive);
    effects().ShowEffect("Spark", nullptr, {}, 1, false);
    EXPECT_EQ(shown(), effect);
    EXPECT_EQ(effect->transform().localScale().z, 2);
    EXPECT_NEAR(effect->transform().localEulerAngles().y, 90, 1e-3);
}

TEST_F(EffectManagerTest, MirroringNegatesTheTrackedOffsetButNotAWorldPosition) {
    engine::SceneObject& hero = fighter({10, 0, 0});
    effects().ShowEffect("Spark", &hero, {0, 1, 2}, 1, true);
    EffectRecyle* tracking = shown();
    ASSERT_NE(tracking, nullptr);
    // The offset's z of 2 is negated to -2. With the hero at z 0 the effect stands at -2, and once
    // the hero is at z 5 it stands at 5 - 2 = 3.
    EXPECT_EQ(tracking->offset.z, -2);
    EXPECT_EQ(tracking->transform().position().z, -2);
    hero.transform().setPosition({20, 0, 5});
    frame();
    EXPECT_EQ(tracking->transform().position().x, 20);  // follows in world space
    EXPECT_EQ(tracking->transform().position().z, 3);

    effects().ShowEffect("Spark", nullptr, {0, 1, 2}, 1, true);
    // The tracking effect is still alive, so shown() could return that one. The test counts on the
    // newest component being last in the list.
    EffectRecyle* placed = world.findComponents<EffectRecyle>().back();
    EXPECT_EQ(placed->transform().position().z, 2);
    EXPECT_EQ(placed->transform().localScale().z, -2);
}

TEST_F(EffectManagerTest, AnEffectWhoseFighterIsDestroyedStopsWhereItWasWithoutTouchingIt) {
    engine::SceneObject& enemy = fighter({3, 0, 0});
    effects().ShowEffect("Spark", &enemy, {0, 1, 0}, 1, false);
    EffectRecyle* effect = shown();
    ASSERT_NE(effect, nullptr);
    frame();
    world.destroy(&enemy);
    frame();  // the fighter is gone at the end of this frame
    frame();
    EXPECT_FALSE(effect->followTrans);
    EXPECT_TRUE(effect->alive);
    EXPECT_EQ(effect->transform().position().x, 3);
    EXPECT_EQ(effect->transform().position().y, 1);
    // With the three frames above this makes 63, or 1.05 s, just past the show time of 1.
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_FALSE(effect->alive);  // its time still runs out and it goes back to the pool
    EXPECT_EQ(effects().effectObjectPool["Spark"].size(), 1u);
}

TEST_F(EffectManagerTest, ShowTimeCountsGameTime) {
    effects().ShowEffect("Spark", nullptr, {}, 0.5f, false);
    EffectRecyle* effect = shown();
    world.clock().setTimeScale(0.5f);
    for (int i = 0; i < 45; ++i) frame();  // 0.75 s of real time, 0.375 s of game time
    EXPECT_TRUE(effect->alive);
    // Now 65 frames have passed: about 1.08 s of real time but 0.54 s of game time, just over the
    // 0.5 shown.
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_FALSE(effect->alive);
}

TEST_F(EffectManagerTest, AMissingTemplateIsLoggedOnceAndShowsNothing) {
    effects().ShowEffect("Nope", nullptr, {}, 1, false);
    effects().ShowEffect("Nope", nullptr, {}, 1, false);
    EXPECT_EQ(effects().ApplyEffect("Nope"), nullptr);
    EXPECT_TRUE(world.findComponents<EffectRecyle>(true).empty());
    // Three requests were made for the same name, two to show it and one to apply it, and together
    // they may log one line.
    int lines = 0;
    for (const auto& m : log.messages()) lines += m.text == "Can't Load Effect By Identity = Nope";
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(effects().originalAssets.count("Nope"), 1u);
}

}  // namespace
