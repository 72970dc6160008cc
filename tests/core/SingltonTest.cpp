/*
 * Exercises two ways of sharing one instance per class through Instance(): a component that lives
 * in a world, and a plain object set up by Init(). The component tests each build their own world,
 * because the instance belongs to it and may be placed there beforehand or made on demand. The two
 * sample classes only count their callbacks, so the tests can see how often each ran.
 */
#include <gtest/gtest.h>

#include "core/MonoSinglton.h"
#include "core/Singlton.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/World.h"

class SampleManager : public MonoSinglton<SampleManager> {
public:
    int creations = 0;
    int updates = 0;

protected:
    void onCreate() override {
        MonoSinglton::onCreate();
        ++creations;
    }
    void onUpdate() override { ++updates; }
};

class SampleStore : public Singlton<SampleStore> {
public:
    int inits = 0;
    void Init() override { ++inits; }
};

namespace {

TEST(MonoSingltonTest, InstanceMakesAKeptObjectNamedAfterTheClass) {
    engine::World world;
    SampleManager* made = SampleManager::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "SampleManager");
    EXPECT_TRUE(made->gameObject().keptAcrossScenes());
    EXPECT_EQ(made->creations, 1);
    EXPECT_EQ(SampleManager::Instance(), made);

    world.registerScene(1, "Other", [](engine::World& w) { w.createObject("Thing"); });
    world.loadScene(1);
    EXPECT_EQ(SampleManager::Instance(), made);
}

TEST(MonoSingltonTest, ASecondComponentInASceneDoesNotReplaceTheFirst) {
    engine::World world;
    engine::HeadlessHost host(world);
    // Both components are placed before the first Instance() call, which then has to return the
    // earlier one rather than make an object of its own.
    SampleManager* first = world.createObject("Managers").addComponent<SampleManager>();
    SampleManager* second = world.createObject("MoreManagers").addComponent<SampleManager>();
    EXPECT_EQ(SampleManager::Instance(), first);
    EXPECT_FALSE(first->gameObject().keptAcrossScenes());  // a scene's own component stays in its scene
    EXPECT_EQ(second->creations, 1);                       // the subclass's own set-up ran for it too
    host.frame();
    EXPECT_EQ(second->updates, 1);  // it is not destroyed and keeps running
    EXPECT_EQ(world.findComponents<SampleManager>().size(), 2u);
}

TEST(MonoSingltonTest, ADestroyedInstanceIsMadeAgain) {
    engine::World world;
    engine::HeadlessHost host(world);
    SampleManager* first = SampleManager::Instance();
    world.destroy(&first->gameObject());
    // The frame completes the destruction. After it first may dangle, so the test reads only the
    // new pointer, whose counter is per object and starts at 0 before onCreate.
    host.frame();
    SampleManager* again = SampleManager::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->creations, 1);
    EXPECT_EQ(SampleManager::Instance(), again);
}

TEST(SingltonTest, InitRunsOnceOnTheFirstUse) {
    SampleStore* store = SampleStore::Instance();
    EXPECT_EQ(store->inits, 1);
    EXPECT_EQ(SampleStore::Instance(), store);
    EXPECT_EQ(store->inits, 1);
}

}  // namespace
