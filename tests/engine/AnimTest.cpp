/*
 * Plays a fighter model from the test fixtures frame by frame and checks its states, transitions,
 * clip ends and root motion. A trigger is stored and takes effect in the next animation step,
 * while crossFade and a controller swap change the current state at once. Clip ends reach
 * listeners during a step. The expected frame counts follow from the fixture's clips at 60 frames
 * a second: Idle and Attack last 1 s, Hurt1 0.5 s and the looping Run 0.6 s. A last test reads a
 * faulty controller and checks the problems it reports.
 */
#include <gtest/gtest.h>

#include "engine/TestEnv.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

class AnimFixture : public ::testing::Test {
protected:
    // Points Resources at the fixture folder before a test asks for a model; the template and its
    // controllers are found there.
    void SetUp() override { enginetest::useSourceResources("tests/engine/fixtures/data"); }
    // The fighter model from its template, as a fighter loads it.
    Animator& model() {
        SceneObject* m = Resources::instantiate("Prefabs/Models/Fighter");
        EXPECT_NE(m, nullptr);
        return *m->getComponent<Animator>();
    }
    // Frames until the first clip end (at most `limit`), counting from the next frame.
    int framesUntilClipEnd(Animator& a, int limit = 1000) {
        // Steps the world itself, so the caller's model moves on by the number of frames returned.
        // The answer is -1 if the limit passes without an end.
        int ended = 0;
        const int id = a.addClipEndListener([&](const std::string&) { ++ended; });
        int frames = 0;
        while (ended == 0 && frames < limit) {
            world.step(kFrame);
            ++frames;
        }
        // The listener refers to a local counter, so it has to go before the function returns.
        a.removeClipEndListener(id);
        return ended ? frames : -1;
    }
    World world;
};

}  // namespace

TEST_F(AnimFixture, ControllerLoadsFromDataAndStartsInItsDefaultState) {
    Animator& a = model();
    ASSERT_NE(a.runtimeAnimatorController(), nullptr);
    EXPECT_TRUE(a.runtimeAnimatorController()->problems().empty());
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_EQ(a.normalizedTime(), 0);
    EXPECT_TRUE(a.hasState("Hurt1"));
    EXPECT_FALSE(a.hasState("Hurt9"));
}

TEST_F(AnimFixture, ATriggerMovesToTheNextStateAndTheClipEndsAfterItsLengthOverTheSpeed) {
    struct Case {
        float speed, timeScale;
        int frames;  // 1 s clip at 60 frames per second
    };
    // The frame count is 60 / (speed * time scale): 60 / (1 * 0.3) = 200 and 60 / (2 * 1) = 30.
    for (const Case& c : {Case{1, 1, 60}, Case{2, 1, 30}, Case{0.5f, 1, 120}, Case{1, 0.3f, 200}}) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", time scale " << c.timeScale);
        Animator& a = model();
        world.clock().setTimeScale(c.timeScale);
        a.speed = c.speed;
        a.setTrigger("attack");
        EXPECT_EQ(a.currentStateName(), "Idle");  // triggers wait for the animation step
        std::vector<std::string> ends;
        a.addClipEndListener([&](const std::string& s) { ends.push_back(s); });
        // Stops one frame short of the end. The step that uses the trigger also moves the new clip
        // on by a whole frame, so no extra frame is needed for the change of state.
        for (int i = 0; i < c.frames - 1; ++i) world.step(kFrame);
        EXPECT_EQ(a.currentStateName(), "Attack");
        EXPECT_FALSE(a.isTriggerSet("attack"));  // used up
        EXPECT_TRUE(ends.empty());
        world.step(kFrame);
        EXPECT_EQ(ends, std::vector<std::string>{"Attack"});
        // Exactly 1: the time of a clip that does not loop is held at its end.
        EXPECT_EQ(a.normalizedTime(), 1);
        for (int i = 0; i < 100; ++i) world.step(kFrame);
        EXPECT_EQ(ends.size(), 1u);  // once per entry; the pose holds on the last frame
        EXPECT_EQ(a.currentStateName(), "Attack");
        // The cases share one world, so the old model goes and the time scale returns to 1 before
        // the next model is built.
        world.destroy(&a.gameObject());
        world.clock().setTimeScale(1);
        world.step(kFrame);
    }
}

TEST_F(AnimFixture, SpeedZeroHoldsThePose) {
    Animator& a = model();
    a.crossFade("Hurt1", 0);
    for (int i = 0; i < 15; ++i) world.step(kFrame);
    const float held = a.normalizedTime();
    // 15 of Hurt1's 30 frames have passed; the other 15 are still to come when the speed returns.
    EXPECT_NEAR(held, 0.5f, 1e-5f);
    a.speed = 0;
    EXPECT_EQ(framesUntilClipEnd(a, 300), -1);
    EXPECT_EQ(a.normalizedTime(), held);
    a.speed = 1;
    EXPECT_EQ(framesUntilClipEnd(a), 15);
}

TEST_F(AnimFixture, CrossFadeIgnoresAnEmptyNameAndRestartsOnlyWhenAsked) {
    Animator& a = model();
    a.crossFade("Hurt1", 0);
    for (int i = 0; i < 10; ++i) world.step(kFrame);
    LogCapture log;
    a.crossFade("", 0);
    // With false as the last argument, a state that is already playing is not restarted.
    a.crossFadeInFixedTime("", 0, false);
    EXPECT_EQ(a.currentStateName(), "Hurt1");
    // An empty name is passed over silently, unlike the unknown name tried next.
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
    a.crossFade("Hurt7", 0);  // an unknown state is reported and changes nothing
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Hurt7"));
    EXPECT_EQ(a.currentStateName(), "Hurt1");

    a.crossFadeInFixedTime("Hurt1", 0, false);  // already playing: goes on
    // 10 of the 30 frames were played before, so 20 remain; a restart would have given 30.
    EXPECT_EQ(framesUntilClipEnd(a), 20);
    a.crossFade("Hurt1", 0);  // from the start again, so the clip ends again
    EXPECT_EQ(a.normalizedTime(), 0);
    EXPECT_EQ(framesUntilClipEnd(a), 30);
}

TEST_F(AnimFixture, CrossFadesBlendFromTheStateBeingLeft) {
    Animator& a = model();
    a.crossFade("Hurt1", 0.5f);  // half of Idle's 1 s
    EXPECT_TRUE(a.isInTransition());
    EXPECT_EQ(a.previousStateName(), "Idle");
    for (int i = 0; i < 15; ++i) world.step(kFrame);
    // crossFade measures its duration in lengths of the state being left: 0.5 * 1 s is 30 frames,
    // and 15 of them are half.
    EXPECT_NEAR(a.transitionProgress(), 0.5f, 1e-4f);
    for (int i = 0; i < 15; ++i) world.step(kFrame);
    EXPECT_FALSE(a.isInTransition());
    EXPECT_EQ(a.previousStateName(), "");
    // Here the duration is in seconds: 0.2 s is 12 frames, so 6 are half. Taken as a share of
    // Hurt1's 0.5 s, the fade would be over after 6.
    a.crossFadeInFixedTime("Run", 0.2f);
    for (int i = 0; i < 6; ++i) world.step(kFrame);
    EXPECT_NEAR(a.transitionProgress(), 0.5f, 1e-4f);
}

TEST_F(AnimFixture, AnyStateTriggersFireEverywhereAndOthersWaitForTheirState) {
    Animator& a = model();
    a.crossFade("Hurt1", 0);
    a.setTrigger("attack");  // only from Idle: waits
    world.step(kFrame);
    EXPECT_EQ(a.currentStateName(), "Hurt1");
    EXPECT_TRUE(a.isTriggerSet("attack"));
    a.setTrigger("any2idle");
    // Makes one transition and no more: Idle is entered, and the waiting "attack" is left for the
    // step after.
    world.step(kFrame);
    EXPECT_EQ(a.currentStateName(), "Idle");
    world.step(kFrame);  // now the waiting trigger finds its transition
    EXPECT_EQ(a.currentStateName(), "Attack");

    a.setTrigger("any2run");
    world.step(kFrame);
    EXPECT_EQ(a.currentStateName(), "Run");
    for (int i = 0; i < 10; ++i) world.step(kFrame);
    a.setTrigger("any2run");  // an any-state transition restarts its own state
    world.step(kFrame);
    // One frame into Run's 36. Without the restart the state would have been 12 frames in: one on
    // entry, ten in the loop and this one.
    EXPECT_NEAR(a.normalizedTime(), 1 / 36.0f, 1e-5f);

    a.crossFade("Hurt1", 0);
    a.setTrigger("attack");
    // Takes the waiting trigger back. The two steps below are the same that led to Attack above,
    // and now the model stays in Idle.
    a.resetTrigger("attack");
    a.setTrigger("any2idle");
    world.step(kFrame);
    world.step(kFrame);
    EXPECT_EQ(a.currentStateName(), "Idle");
}

TEST_F(AnimFixture, LoopingClipsCountLoopsAndNeverEnd) {
    Animator& a = model();
    a.play("Run");
    EXPECT_EQ(framesUntilClipEnd(a, 90), -1);
    // Whole loops are counted before the point: 90 frames of 36 each make 2.5, two full loops and
    // a half.
    EXPECT_NEAR(a.normalizedTime(), 90 / 36.0f, 1e-4f);
}

TEST_F(AnimFixture, SwappingTheControllerStartsItsEntryStateAndClearsTriggers) {
    Animator& a = model();
    a.setTrigger("any2idle");
    a.crossFade("Hurt1", 0);
    // The trigger set above was meant for the old controller and must not fire in the new one.
    // Roar is the new entry state, and its clip runs for 120 frames, or 2 s.
    a.setRuntimeAnimatorController(Resources::load<AnimatorController>("Animators/Boss"));
    EXPECT_EQ(a.currentStateName(), "Roar");
    EXPECT_FALSE(a.isTriggerSet("any2idle"));
    EXPECT_EQ(framesUntilClipEnd(a), 120);
    // Without a controller there is no state, and the calls that follow must leave the name empty.
    a.setRuntimeAnimatorController(nullptr);
    EXPECT_EQ(a.currentStateName(), "");
    a.setTrigger("any2idle");
    a.crossFade("Idle", 0);
    world.step(kFrame);  // nothing to play, nothing breaks
    EXPECT_EQ(a.currentStateName(), "");
}

TEST_F(AnimFixture, BonesAreFoundByNameAndTheRootBoneFollowsRootMotion) {
    Animator& a = model();
    a.gameObject().transform().setPosition({0, -22, 10});
    // The negative z scale mirrors the model, so movement along its own +z goes towards -z in the
    // world.
    a.gameObject().transform().setLocalScale({1, 1, -1});  // facing left
    SceneObject* head = a.getBone("Head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->transform().position(), Vec3(0, -20, 10));
    EXPECT_EQ(a.getBone("Tail"), nullptr);
    ASSERT_EQ(a.rootBone(), a.getBone("Root"));

    a.setTrigger("attack");
    for (int i = 0; i < 30; ++i) world.step(kFrame);
    // Half of the 60-frame clip has carried the root bone half of its 1.5 units. The value is
    // local, so the mirroring does not show.
    EXPECT_NEAR(a.rootBone()->transform().localPosition().z, 0.75f, 1e-4f);
    // 70 frames in all, ten past the end, so the bone has to hold its last position.
    for (int i = 0; i < 40; ++i) world.step(kFrame);
    // The clip carried the body 1.5 along its facing: towards -z for a mirrored model.
    EXPECT_NEAR(a.rootBone()->transform().position().z, 10 - 1.5f, 1e-4f);
    a.crossFade("Idle", 0);
    world.step(kFrame);
    // Leaving the clip drops its root motion: the bone is back at its resting place and the 1.5
    // units are not kept.
    EXPECT_EQ(a.rootBone()->transform().localPosition(), Vec3(0, 1, 0));
}

TEST_F(AnimFixture, AFailingListenerIsLoggedAndTheOthersStillHear) {
    Animator& a = model();
    // Added first, ahead of the counting listener in framesUntilClipEnd. If the exception stopped
    // the round, that listener would not hear the end and the result would be -1.
    a.addClipEndListener([](const std::string&) { throw NullRefError("gone"); });
    a.crossFade("Hurt1", 0);
    LogCapture log;
    EXPECT_EQ(framesUntilClipEnd(a), 30);
    EXPECT_TRUE(log.contains(LogLevel::Error, "gone"));
}

TEST(AnimController, ProblemsNameWhatIsWrong) {
    AnimatorController c;
    JsonReader reader;
    // The faults do not make the read fail; they are collected by problems(). The text holds an
    // unknown default state, a repeated name, a zero length, two unknown transition ends and a
    // transition without a trigger.
    ASSERT_TRUE(reader.read(*parseJson(R"({"defaultState":"Nap",
        "states":[{"name":"Idle","length":1},{"name":"Idle","length":0}],
        "transitions":[{"from":"Walk","to":"Fly","trigger":"go"},{"to":"Idle"}]})"),
                            c));
    const auto problems = c.problems();
    // Looks for a fragment in the messages, so their order and the words around it are free to
    // change.
    auto has = [&](const std::string& fragment) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(fragment) != std::string::npos; });
    };
    EXPECT_TRUE(has("\"Idle\" is listed twice"));
    EXPECT_TRUE(has("no positive length"));
    EXPECT_TRUE(has("default state \"Nap\""));
    EXPECT_TRUE(has("from unknown state \"Walk\""));
    EXPECT_TRUE(has("to unknown state \"Fly\""));
    EXPECT_TRUE(has("has no trigger"));
    EXPECT_EQ(c.entryState(), 0);  // a missing default falls back to the first state
}
