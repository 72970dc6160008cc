/*
 * Tests the object tree and the component lifecycle: creation, activation, stepping, destruction,
 * lookups, placement, cloning, scene loads and messages. Most tests attach Probe components, which
 * write "label:callback" lines to the vector behind g_events, a pointer the fixture sets for the
 * length of a test. A test changes the tree, steps the world frame by frame and compares the
 * recorded order. Creation and enabling are recorded inside the call that causes them, while
 * start, update and late update are recorded within a frame, so many tests clear the events in
 * between.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

std::vector<std::string>* g_events = nullptr;

class Probe : public Component {
public:
    std::string label = "probe";
    Ref<SceneObject> target;
    Ref<Probe> buddy;
    std::vector<Ref<SceneObject>> targets;
    int updates = 0;
    // The clone test expects these four in a copy, with references into the cloned tree pointing
    // at the copied objects. The updates counter is not listed.
    FIELDS(Component, label, target, buddy, targets)

protected:
    void log(const std::string& what) {
        if (g_events) g_events->push_back(label + ":" + what);
    }
    void onCreate() override { log("create"); }
    void onEnable() override { log("enable"); }
    void onStart() override { log("start"); }
    void onUpdate() override {
        ++updates;
        log("update");
    }
    void onLateUpdate() override { log("late"); }
    void onDisable() override { log("disable"); }
    void onDestroy() override { log("destroy"); }
};

// Adds another probe during its first step.
class Spawner : public Component {
protected:
    void onUpdate() override {
        if (!spawned) {
            spawned = true;
            // The add runs creation and enabling before it returns, so those two events still
            // carry the default label "probe"; what follows is logged as "late".
            auto* p = gameObject().addComponent<Probe>();
            p->label = "late";
        }
    }
    bool spawned = false;
};

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override { g_events = &events; }
    // The events vector is declared after the world and so is destroyed before it. With the
    // pointer cleared, a probe called back while the world goes down cannot write to a dead
    // vector.
    void TearDown() override { g_events = nullptr; }
    // The step length matters to the test of delayed calls below, which counts frames of 1/60
    // second against a delay of 0.05 seconds.
    void frame() { world.step(1.0 / 60); }
    World world;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(SceneFixture, LifecycleRunsCreationInsideAddAndStartBeforeFirstStep) {
    auto& obj = world.createObject("Hero");
    auto* probe = obj.addComponent<Probe>();
    // The creation step ran inside the add; the label was set afterwards.
    EXPECT_EQ(events, (std::vector<std::string>{"probe:create", "probe:enable"}));
    probe->label = "a";
    events.clear();
    frame();
    // Start comes in the same frame as the first update, directly before it, and not during the
    // add.
    EXPECT_EQ(events, (std::vector<std::string>{"a:start", "a:update", "a:late"}));
}

TEST_F(SceneFixture, ComponentAddedDuringAFrameStartsNextFrame) {
    auto& obj = world.createObject("Spawner");
    obj.addComponent<Spawner>();
    frame();
    events.clear();  // the late probe was created and enabled inside the first frame
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"late:start", "late:update", "late:late"}));
}

TEST_F(SceneFixture, InactiveComponentsStartWhenEnabledInCreationOrder) {
    auto& a = world.createObject("A");
    auto& b = world.createObject("B");
    auto* first = a.addComponent<Probe>();
    auto* second = b.addComponent<Probe>();
    first->label = "first";
    second->label = "second";
    // Both probes are held back before any frame has run, one by its own switch and one through
    // its object, so neither has started yet.
    first->setEnabled(false);
    b.setActive(false);
    frame();
    frame();
    events.clear();
    // Turned on in the opposite order, they still start in the order they were made.
    b.setActive(true);
    first->setEnabled(true);
    events.clear();
    frame();
    // The frame goes phase by phase over all components: every start, then every update, then
    // every late update. A component does not run through its three callbacks in one go.
    EXPECT_EQ(events, (std::vector<std::string>{"first:start", "second:start", "first:update",
                                                "second:update", "first:late", "second:late"}));
}

TEST_F(SceneFixture, DestroyTakesEffectAtFrameEndAndEmptiesRefs) {
    auto& obj = world.createObject("Enemy");
    auto& child = world.createObject("Weapon", &obj);
    Ref<Probe> probe = child.addComponent<Probe>();
    // Refs are used here because they become empty when their object is destroyed; a raw pointer
    // would dangle after the frame and could not be tested.
    Ref<SceneObject> objRef = &obj;
    frame();

    class Killer : public Component {
    public:
        Ref<SceneObject> victim;
        bool sawAliveAfterDestroy = false;

    protected:
        void onUpdate() override {
            if (victim) {
                world().destroy(victim.get());
                // Read straight after the destroy, the reference still holds, because the object
                // lives on until the frame ends.
                sawAliveAfterDestroy = static_cast<bool>(victim);
            }
        }
    };
    auto* killer = world.createObject("Killer").addComponent<Killer>();
    killer->victim = objRef;
    events.clear();
    frame();
    EXPECT_TRUE(killer->sawAliveAfterDestroy);
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(probe);
    EXPECT_EQ(events.back(), "probe:destroy");
    // An emptied reference throws on access instead of reaching freed memory. The probe sat on the
    // child, so this also shows that destroying the parent took the whole subtree.
    EXPECT_THROW((void)probe->label, NullRefError);
    EXPECT_EQ(world.find("Enemy"), nullptr);
}

// A destroy in one component's step stops the steps of the destroyed subtree's components in that same
// frame: a dying enemy's weapon does not strike once more.
TEST_F(SceneFixture, ADestroyMidFrameStopsTheSubtreesStepsAtOnce) {
    class Killer : public Component {
    public:
        Ref<SceneObject> victim;

    protected:
        void onUpdate() override {
            if (victim) world().destroy(victim.get());
        }
    };
    auto* killer = world.createObject("Killer").addComponent<Killer>();  // steps first: made first
    auto& enemy = world.createObject("Enemy");
    auto* weapon = world.createObject("Weapon", &enemy).addComponent<Probe>();
    weapon->label = "weapon";
    frame();
    // The victim is set only after a full frame, so the weapon has already started and been
    // stepped. Otherwise its missing update could simply mean that it had not begun yet.
    killer->victim = &enemy;
    events.clear();
    frame();
    EXPECT_EQ(std::count(events.begin(), events.end(), "weapon:update"), 0)
        << ::testing::PrintToString(events);
    EXPECT_EQ(std::count(events.begin(), events.end(), "weapon:late"), 0);
    EXPECT_EQ(events.back(), "weapon:destroy");
}

TEST_F(SceneFixture, DeactivationDisablesSubtreeAndCreationWaitsForActivation) {
    auto& parent = world.createObject("Panel");
    parent.setActive(false);
    auto& child = world.createObject("Button", &parent);
    auto* probe = child.addComponent<Probe>();
    // Under an inactive parent even creation is put off, so the add logs nothing. Activating the
    // parent later runs creation and enabling inside setActive, before the next frame.
    EXPECT_TRUE(events.empty());
    frame();
    EXPECT_EQ(probe->updates, 0);
    parent.setActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"probe:create", "probe:enable"}));
    frame();
    EXPECT_EQ(probe->updates, 1);
    events.clear();
    parent.setActive(false);
    EXPECT_EQ(events, (std::vector<std::string>{"probe:disable"}));
    // The child's own switch was never touched: activeSelf stays true while activeInHierarchy
    // follows the parent.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
}

TEST_F(SceneFixture, AnErrorInOneStepIsLoggedAndTheFrameGoesOn) {
    class Faulty : public Component {
    protected:
        void onUpdate() override {
            Ref<SceneObject> none;
            // The reference was never assigned, so going through it raises the error this test
            // needs.
            none->setName("x");
        }
    };
    LogCapture log;
    // Bad is made before Good and therefore steps first; Good's update then proves that the frame
    // went on after the failure.
    world.createObject("Bad").addComponent<Faulty>();
    auto* probe = world.createObject("Good").addComponent<Probe>();
    frame();
    EXPECT_EQ(probe->updates, 1);
    // This must be an ASSERT, since the next line reads messages()[0], which does not exist if
    // nothing was logged. One frame gives one error because the faulty step fails each time it
    // runs.
    ASSERT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_NE(log.messages()[0].stack.find("step on Bad"), std::string::npos);
}

TEST_F(SceneFixture, TreeLookupsAndSiblingOrder) {
    auto& ui = world.createObject("UI");
    auto& a = world.createObject("A", &ui);
    auto& b = world.createObject("B", &ui);
    auto& deep = world.createObject("Icon", &b);
    EXPECT_EQ(ui.find("B/Icon"), &deep);
    EXPECT_EQ(world.find("UI/B/Icon"), &deep);
    // A bare name is found at any depth, while a name with slashes is followed as a path from a
    // root object.
    EXPECT_EQ(world.find("Icon"), &deep);
    EXPECT_EQ(deep.path(), "UI/B/Icon");
    EXPECT_EQ(ui.child(1), &b);
    // The children go from A, B to B, A, so A now has index 1.
    a.setAsLastSibling();
    EXPECT_EQ(ui.child(1), &a);
    EXPECT_EQ(a.siblingIndex(), 1);
    b.setActive(false);
    EXPECT_EQ(world.find("Icon"), nullptr);  // inactive objects are not found by name
    EXPECT_EQ(ui.find("B/Icon"), &deep);     // but are by path below an object
    // An index past the end gives null rather than an error.
    EXPECT_EQ(ui.child(5), nullptr);
}

TEST_F(SceneFixture, WorldPlacementFollowsParents) {
    auto& parent = world.createObject("Parent");
    parent.transform().setLocalPosition({10, 0, 0});
    parent.transform().setLocalScale({2, 2, 2});
    auto& child = world.createObject("Child", &parent);
    child.transform().setLocalPosition({1, 1, 0});
    // The local position is scaled by the parent and then shifted: 1 * 2 + 10 = 12 and 1 * 2 + 0 =
    // 2.
    EXPECT_EQ(child.transform().position(), Vec3(12, 2, 0));
    child.transform().setPosition({0, 0, 0});
    // The way back undoes the shift before the scale: (0 - 10) / 2 = -5.
    EXPECT_EQ(child.transform().localPosition(), Vec3(-5, 0, 0));
    // With true the object keeps its place in the world, so the parent's scale of 2 moves into its
    // own local scale.
    child.setParent(nullptr, true);
    EXPECT_EQ(child.transform().position(), Vec3(0, 0, 0));
    EXPECT_EQ(child.transform().localScale(), Vec3(2, 2, 2));
}

TEST_F(SceneFixture, CloneRemapsInnerReferencesAndKeepsOuterOnes) {
    auto& outside = world.createObject("Outside");
    auto& original = world.createObject("Panel");
    auto& inner = world.createObject("Inner", &original);
    auto* a = original.addComponent<Probe>();
    auto* b = inner.addComponent<Probe>();
    a->label = "a";
    a->target = &inner;
    a->buddy = b;
    // One list holds a reference into the cloned tree and one out of it, so remapping has to be
    // decided for each element and not for the field as a whole.
    a->targets = {Ref<SceneObject>(&inner), Ref<SceneObject>(&outside)};
    b->label = "b";
    b->target = &outside;
    original.transform().setLocalPosition({3, 0, 0});

    auto& holder = world.createObject("Holder");
    SceneObject* copy = world.instantiate(original, &holder);
    ASSERT_NE(copy, nullptr);
    auto* ca = copy->getComponent<Probe>();
    SceneObject* copyInner = copy->find("Inner");
    ASSERT_TRUE(ca && copyInner);
    EXPECT_EQ(ca->label, "a");
    EXPECT_EQ(ca->target.get(), copyInner);
    EXPECT_EQ(ca->buddy.get(), copyInner->getComponent<Probe>());
    EXPECT_EQ(ca->targets[0].get(), copyInner);
    EXPECT_EQ(ca->targets[1].get(), &outside);
    EXPECT_EQ(copyInner->getComponent<Probe>()->target.get(), &outside);
    EXPECT_EQ(copy->parent(), &holder);
    // The copy keeps the original's local position under its new parent.
    EXPECT_EQ(copy->transform().localPosition(), Vec3(3, 0, 0));
    // Creation ran on the copy once its fields were copied (the originals were labelled after theirs).
    EXPECT_EQ(std::count(events.begin(), events.end(), "a:create"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "b:create"), 1);
}

TEST_F(SceneFixture, KeptObjectsSurviveSceneLoads) {
    int built = 0;
    world.registerScene(0, "Splash", [&](World& w) {
        ++built;
        w.createObject("SplashThing");
    });
    world.registerScene(1, "Game", [&](World& w) { w.createObject("GameThing"); });
    world.loadScene(0);
    auto& kept = world.createObject("GameManager");
    world.keepAcrossScenes(kept);
    // Held as a Ref so that the load can be seen to empty it; no frame is stepped between the load
    // and the check.
    Ref<SceneObject> splash = world.find("SplashThing");
    EXPECT_TRUE(splash);
    world.loadScene(1);
    EXPECT_FALSE(splash);
    EXPECT_NE(world.find("GameManager"), nullptr);
    EXPECT_NE(world.find("GameThing"), nullptr);
    EXPECT_EQ(world.activeScene(), 1);
    LogCapture log;
    // No scene is registered under 7: the request is logged as an error and does not throw.
    world.loadScene(7);
    EXPECT_TRUE(log.contains(LogLevel::Error, "build index 7"));
}

TEST_F(SceneFixture, SingleFrameEventsReachActiveComponents) {
    class Listener : public Component {
    public:
        std::vector<std::string> heard;

    protected:
        void onCreate() override {
            // Methods are bound to names in onCreate, which runs inside addComponent, so messages
            // can be sent as soon as the add returns.
            bindMethod("FinishedReward",
                       [this](const std::string& arg) { heard.push_back("reward " + arg); });
            bindMethod("Tick", [this](const std::string&) { heard.push_back("tick"); });
        }
        void onApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
        void onApplicationQuit() override { heard.push_back("quit"); }
    };
    auto* l = world.createObject("ADMessenger").addComponent<Listener>();
    EXPECT_TRUE(world.sendMessage("ADMessenger", "FinishedReward", "rewardedVideo"));
    LogCapture log;
    // False is returned both when the object has no method of that name and when no such object
    // exists.
    EXPECT_FALSE(world.sendMessage("ADMessenger", "Unknown"));
    EXPECT_FALSE(world.sendMessage("Nobody", "Tick"));
    world.applicationPause(true);
    world.applicationPause(false);
    world.applicationQuit();
    EXPECT_EQ(l->heard, (std::vector<std::string>{"reward rewardedVideo", "pause", "resume", "quit"}));

    // Two frames make about 0.033 seconds, too early for the 0.05 delay, and four make about
    // 0.067, past it. The second call, due at 0.5 seconds, is still pending then, which is why
    // isInvoking stays true.
    l->invoke("Tick", 0.05f);
    l->invoke("Tick", 0.5f);
    frame();
    frame();
    EXPECT_EQ(l->heard.back(), "quit");
    frame();
    frame();
    EXPECT_EQ(l->heard.back(), "tick");
    EXPECT_TRUE(l->isInvoking("Tick"));
    l->cancelInvoke("Tick");
    EXPECT_FALSE(l->isInvoking("Tick"));
    // Sixty frames are one second, well past the cancelled call's 0.5, so the count would be 2 had
    // it survived.
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(std::count(l->heard.begin(), l->heard.end(), "tick"), 1);
}

TEST_F(SceneFixture, FindingByClassTakesSubclassesInCreationOrderAndOnlyTheLive) {
    class LoudProbe : public Probe {};
    class LaterProbe : public Probe {};
    class Quiet : public Component {};
    auto* a = world.createObject("a").addComponent<LoudProbe>();
    auto* b = world.createObject("b").addComponent<Probe>();
    auto* c = world.createObject("c").addComponent<LoudProbe>();
    world.createObject("d").addComponent<Quiet>();
    EXPECT_EQ(world.findComponents<Probe>(), (std::vector<Probe*>{a, b, c}));
    EXPECT_EQ(world.findComponents<LoudProbe>(), (std::vector<LoudProbe*>{a, c}));
    EXPECT_EQ(world.findComponent<Probe>(), a);
    // Searching for the base class matches every component, and the earliest made wins.
    EXPECT_EQ(world.findComponent<Component>(), a);

    b->gameObject().setActive(false);
    EXPECT_EQ(world.findComponents<Probe>(), (std::vector<Probe*>{a, c}));
    EXPECT_EQ(world.findComponents<Probe>(true), (std::vector<Probe*>{a, b, c}));
    world.destroy(&a->gameObject());
    // No frame has run since the destroy, yet the search already leaves out the object that is
    // waiting to be removed.
    EXPECT_EQ(world.findComponent<Probe>(), c);
    EXPECT_EQ(world.findComponent<Probe>(true), b);

    // A class whose components were all gone when first searched for is found once it has one again.
    world.destroy(&world.createObject("gone").addComponent<LaterProbe>()->gameObject());
    EXPECT_EQ(world.findComponents<Probe>(true), (std::vector<Probe*>{b, c}));
    auto* later = world.createObject("later").addComponent<LaterProbe>();
    EXPECT_EQ(world.findComponents<Probe>(true), (std::vector<Probe*>{b, c, later}));
    EXPECT_EQ(world.findComponent<LaterProbe>(), later);

    // Many destroyed at once (the world then drops their places and renumbers the rest): the search
    // still finds exactly the live ones, in creation order.
    std::vector<Probe*> many;
    for (int i = 0; i < 100; ++i) many.push_back(world.createObject("many").addComponent<Probe>());
    for (int i = 0; i < 100; ++i)
        if (i % 10) world.destroy(&many[i]->gameObject());
    frame();
    // Ninety of the hundred are destroyed and those at 0, 10, up to 90 remain. The inactive b is
    // left out because the search below does not ask for inactive components.
    std::vector<Probe*> expected{c, later};
    for (int i = 0; i < 100; i += 10) expected.push_back(many[i]);
    EXPECT_EQ(world.findComponents<Probe>(), expected);
    world.destroy(&many[50]->gameObject());
    frame();
    std::erase(expected, many[50]);
    EXPECT_EQ(world.findComponents<Probe>(), expected);
    EXPECT_EQ(world.findComponents<Quiet>().size(), 1u);
}

TEST_F(SceneFixture, AfterManyDestroysTheSurvivorsStillStepInCreationOrder) {
    // Only 0, 40 and 80 of the 120 survive the mass destroy, and each label is the creation
    // number, so the event list shows the order directly.
    std::vector<Probe*> probes;
    for (int i = 0; i < 120; ++i) {
        probes.push_back(world.createObject("p").addComponent<Probe>());
        probes.back()->label = std::to_string(i);
    }
    frame();
    // Most go at once (their places are then dropped); one more goes in the middle of a later frame.
    for (int i = 0; i < 120; ++i)
        if (i % 40) world.destroy(&probes[i]->gameObject());
    frame();
    events.clear();
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"0:update", "40:update", "80:update", "0:late", "40:late",
                                                "80:late"}));
    world.destroy(&probes[40]->gameObject());
    auto* added = world.createObject("q").addComponent<Probe>();
    added->label = "added";
    // This frame takes in the added probe's start; it is cleared from the events so that the next
    // frame shows plain steps.
    frame();
    events.clear();
    frame();
    EXPECT_EQ(events, (std::vector<std::string>{"0:update", "80:update", "added:update", "0:late", "80:late",
                                                "added:late"}));
    // The first probe was stepped in all five frames of this test, so none was skipped or doubled
    // while others were removed.
    EXPECT_EQ(probes[0]->updates, 5);
}
