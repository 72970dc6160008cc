/*
 * Exercises single tweens from creation to their end in a World stepped by hand. A tween reads its
 * start value through a getter when it begins, writes through a setter on each step, and ends by
 * completing, by being killed or by losing its target; the tests follow each of these ways and the
 * callbacks that go with them. Handles are kept past the end on purpose to show that they then do
 * nothing. The last part checks that a tween can be made while the world is running its systems.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// A component holding a plain value for generic tweens.
class Gauge : public Component {
public:
    float value = 0;
};

// Starts a one-second linear tween of its own value in its first per-frame step.
class TweenOnUpdate : public Component {
public:
    float value = 0;

protected:
    void onUpdate() override {
        // onUpdate runs again in later frames, and without this flag each one would start another
        // tween.
        if (made) return;
        made = true;
        // The lambdas hold a raw this, so the target set below ties the tween's life to the
        // component.
        Tween::to([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f)
            .setEase(Ease::Linear)
            .setTarget(*this);
    }
    bool made = false;
};

// The lambdas refer to the gauge itself, so it is also made the target: the tween can then be
// found by it and stops with it.
TweenHandle gaugeTween(Gauge& g, float end, float duration) {
    return Tween::to([&g] { return g.value; }, [&g](float v) { g.value = v; }, end, duration)
        .setEase(Ease::Linear)
        .setTarget(g);
}

// Holds a fresh world and one object for each test. The world is declared before the object
// reference because that reference is initialised by calling into it.
class TweenTest : public ::testing::Test {
protected:
    // Steps of an eighth of a second add up without rounding.
    void frames(int n, double dt = 0.125) {
        for (int i = 0; i < n; ++i) world.step(dt);
    }
    Transform& box() { return boxObject.transform(); }

    World world;
    SceneObject& boxObject = world.createObject("box");
};

TEST_F(TweenTest, MoveLandsExactlyOnItsEndAtItsDuration) {
    box().setLocalPosition({0.1f, 0.2f, 0.3f});
    const Vec3 end{0.7f, -0.3f, 1.1f};
    TweenHandle h = tweenLocalMove(box(), end, 1).setEase(Ease::Linear);
    frames(4);
    // Halfway from 0.1 to 0.7 is 0.4, and from 0.2 to -0.3 is -0.05.
    EXPECT_NEAR(box().localPosition().x, 0.4f, 1e-6f);
    EXPECT_NEAR(box().localPosition().y, -0.05f, 1e-6f);
    EXPECT_TRUE(h.isActive());
    frames(4);
    // Compared without a tolerance: the last step has to give the end value itself, since start
    // plus difference could miss it by a rounding error.
    EXPECT_EQ(box().localPosition(), end);
    EXPECT_FALSE(h.isActive());
    EXPECT_EQ(Tweens::playingCount(), 0);
}

TEST_F(TweenTest, WorldMoveFollowsTheParent) {
    SceneObject& parent = world.createObject("parent");
    parent.transform().setLocalPosition({10, 0, 0});
    boxObject.setParent(&parent, false);
    tweenMove(box(), {12, 4, 0}, 0.5f);
    frames(4);
    // The tween aims at a world position; with the parent at x = 10 that leaves a local x of 2.
    EXPECT_EQ(box().position(), Vec3(12, 4, 0));
    EXPECT_EQ(box().localPosition(), Vec3(2, 4, 0));
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    tweenLocalMoveX(box(), 1, 1);
    frames(4);
    // 1 - 0.5 * 0.5 = 0.75, where a linear tween would be at 0.5.
    EXPECT_FLOAT_EQ(box().localPosition().x, 0.75f);
}

TEST_F(TweenTest, StartIsReadWhenTheDelayEnds) {
    int starts = 0;
    tweenLocalMoveX(box(), 20, 1).setEase(Ease::Linear).setDelay(0.5f).onStart([&] { ++starts; });
    frames(3);
    EXPECT_EQ(starts, 0);
    // The tween has to start from this 10. Had it read its start when it was made, it would pull
    // the box back towards 0 when the delay ends.
    box().setLocalPosition({10, 0, 0});  // moved by something else during the delay
    frames(1);                           // 0.5 s: the delay is over
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(box().localPosition().x, 10);
    frames(4);
    // Half a second into the move, halfway between 10 and 20.
    EXPECT_FLOAT_EQ(box().localPosition().x, 15);
    frames(4);
    EXPECT_EQ(box().localPosition().x, 20);
    EXPECT_EQ(starts, 1);
}

struct LoopCase {
    int loops;
    LoopType type;
    // At 1.25 s a yoyo is a quarter of the way back, 8 * 0.75 = 6, and a restart a quarter into
    // its second run, 8 * 0.25 = 2. A single loop has already finished and holds 8.
    float at1_25;  // value 1.25 s in, when still running
    float atEnd;
};

TEST_F(TweenTest, LoopsEndWhereTheyShould) {
    const LoopCase cases[] = {
        {1, LoopType::Yoyo, 8, 8}, {2, LoopType::Yoyo, 6, 0},    {3, LoopType::Yoyo, 6, 8},
        {4, LoopType::Yoyo, 6, 0}, {2, LoopType::Restart, 2, 8}, {3, LoopType::Restart, 2, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.loops) + " " + std::string(enumName(c.type)));
        box().setLocalPosition({});
        int completions = 0;
        TweenHandle h = tweenLocalMoveX(box(), 8, 1).setEase(Ease::Linear).setLoops(c.loops, c.type);
        h.onComplete([&] { ++completions; });
        // The duration covers all the loops, not one run.
        EXPECT_EQ(h.duration(), static_cast<float>(c.loops));
        frames(10);
        EXPECT_FLOAT_EQ(box().localPosition().x, c.at1_25);
        // Together with the ten frames above this goes 0.25 s or more beyond the last loop, so a
        // completion that fired twice would be counted.
        frames(8 * c.loops);
        EXPECT_EQ(box().localPosition().x, c.atEnd);
        EXPECT_FALSE(h.isActive());
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, EndlessYoyoBobsUntilKilled) {
    bool completed = false;
    TweenHandle h = tweenLocalMoveY(box(), -10, 1).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
    h.onComplete([&] { completed = true; });
    // Twelve whole runs have passed, which brings the box back to 0, and the thirteenth is halfway
    // to -10.
    frames(100);  // 12.5 s: on the way down of the thirteenth run
    EXPECT_FLOAT_EQ(box().localPosition().y, -5);
    frames(2);
    EXPECT_FLOAT_EQ(box().localPosition().y, -7.5f);
    EXPECT_TRUE(h.isPlaying());
    h.kill();
    frames(4);
    EXPECT_FLOAT_EQ(box().localPosition().y, -7.5f);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, CompletingAnEndlessLoopFinishesTheRunningLoop) {
    int completions = 0;
    TweenHandle h = tweenLocalMoveY(box(), 10, 1).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
    h.onComplete([&] { ++completions; });
    frames(10);  // 1.25 s: on the way back
    // An endless loop has no final end, so the end of the current run is used. The second run goes
    // back to the start, hence 0 and not 10.
    h.kill(true);
    EXPECT_EQ(box().localPosition().y, 0);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TimeScaleIndependentTweenFinishesWhileTheTimeScaleIsZero) {
    SceneObject& other = world.createObject("other");
    world.clock().setTimeScale(0);
    TweenHandle real = tweenScale(box(), 2.0f, 1).setUpdate(true);
    TweenHandle game = tweenScale(other.transform(), 2.0f, 1);
    frames(8);
    EXPECT_EQ(box().localScale(), Vec3(2, 2, 2));
    EXPECT_FALSE(real.isActive());
    EXPECT_EQ(other.transform().localScale(), Vec3(1, 1, 1));
    EXPECT_TRUE(game.isActive());
}

TEST_F(TweenTest, GameTimeTweenFollowsTheTimeScale) {
    world.clock().setTimeScale(0.5f);
    tweenLocalMoveX(box(), 1, 1).setEase(Ease::Linear);
    // Four frames of 0.125 s at half speed give 0.25 s of game time.
    frames(4);
    EXPECT_FLOAT_EQ(box().localPosition().x, 0.25f);
}

TEST_F(TweenTest, TweenOfADestroyedObjectStopsWithoutTouchingIt) {
    int updates = 0, completions = 0, kills = 0;
    TweenHandle h = tweenLocalMove(box(), {5, 5, 5}, 1);
    h.onUpdate([&] { ++updates; }).onComplete([&] { ++completions; }).onKill([&] { ++kills; });
    frames(2);
    world.destroy(&boxObject);
    frames(1);  // gone at the end of this frame
    // Taken after the frame in which the object goes away, because the tween may still update
    // during it. From here on the count must not move.
    const int updatesBefore = updates;
    frames(8);
    EXPECT_FALSE(h.isActive());
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_EQ(completions, 0);
    // Losing the target counts as a kill and not as a completion, so cleanup placed in onKill
    // still runs.
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(Tweens::playingCount(), 0);
}

TEST_F(TweenTest, TweenWaitingOnADestroyedComponentNeverReadsIt) {
    auto* gauge = boxObject.addComponent<Gauge>();
    int reads = 0;
    TweenHandle h = Tween::to(
                        [gauge, &reads] {
                            ++reads;
                            return gauge->value;
                        },
                        [gauge](float v) { gauge->value = v; }, 1.0f, 1)
                        .setTarget(*gauge)
                        .setDelay(0.5f);
    world.destroy(gauge);
    // One second, well past the delay of 0.5 s after which the start value would be read.
    frames(8);
    EXPECT_EQ(reads, 0);
    EXPECT_FALSE(h.isActive());
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndFiresCompletion) {
    std::vector<std::string> log;
    TweenHandle h = tweenScale(box(), {3, 4, 5}, 1);
    h.onComplete([&] { log.push_back("complete"); }).onKill([&] { log.push_back("kill"); });
    frames(2);
    h.kill(true);
    EXPECT_EQ(box().localScale(), Vec3(3, 4, 5));
    // Completion is reported first, then the kill that ends every tween's life in this log.
    EXPECT_EQ(log, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_FALSE(h.isActive());
    // A second kill of a finished tween must not fire the callbacks again, which the log size
    // confirms.
    h.kill(true);
    frames(2);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TweenTest, KillWithoutCompleteLeavesTheValueWhereItWas) {
    bool completed = false, killed = false;
    TweenHandle h = tweenScale(box(), 3.0f, 1).setEase(Ease::Linear);
    h.onComplete([&] { completed = true; }).onKill([&] { killed = true; });
    frames(4);
    h.kill();
    frames(4);
    // Halfway from 1 to 3, where the kill left it.
    EXPECT_EQ(box().localScale(), Vec3(2, 2, 2));
    EXPECT_FALSE(completed);
    EXPECT_TRUE(killed);
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    SceneObject& other = world.createObject("other");
    auto* gauge = boxObject.addComponent<Gauge>();
    tweenLocalMoveX(box(), 1, 1).setEase(Ease::Linear);
    tweenScale(box(), 2.0f, 1).setEase(Ease::Linear);
    gaugeTween(*gauge, 1, 1);  // its target is the component, not the object
    tweenLocalMoveX(other.transform(), 1, 1).setEase(Ease::Linear);
    frames(4);
    EXPECT_TRUE(Tweens::isTweening(box()));
    // The two transform tweens count as belonging to the box. The gauge sits on the same object
    // but is a target of its own, so its tween keeps running.
    EXPECT_EQ(Tweens::kill(box()), 2);
    EXPECT_FALSE(Tweens::isTweening(box()));
    EXPECT_TRUE(Tweens::isTweening(gauge));
    frames(4);
    EXPECT_FLOAT_EQ(box().localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(box().localScale().x, 1.5f);
    EXPECT_EQ(gauge->value, 1);
    EXPECT_EQ(other.transform().localPosition().x, 1);
    EXPECT_EQ(Tweens::kill(box()), 0);
}

TEST_F(TweenTest, KillByTargetWithCompleteLandsEveryTweenOnItsEnd) {
    int completions = 0;
    tweenLocalMoveX(box(), 4, 1).onComplete([&] { ++completions; });
    tweenScale(box(), 2.0f, 1).onComplete([&] { ++completions; });
    frames(1);
    // Naming the scene object finds the same tweens as naming its transform does in the test
    // above.
    EXPECT_EQ(Tweens::kill(Ref<SceneObject>(&boxObject), true), 2);
    EXPECT_EQ(box().localPosition().x, 4);
    EXPECT_EQ(box().localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, CallbacksFireInTheirOrder) {
    std::vector<std::string> log;
    tweenLocalMoveX(box(), 1, 0.5f)
        .setDelay(0.25f)
        .onStart([&] { log.push_back("start"); })
        .onUpdate([&] { log.push_back("update"); })
        .onComplete([&] { log.push_back("complete"); })
        .onKill([&] { log.push_back("kill"); });
    frames(8);
    // Updates at 0.25 (the start, shown at its beginning), 0.375, 0.5, 0.625 and 0.75 s.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "update", "update", "update", "update",
                                             "complete", "kill"}));
}

TEST_F(TweenTest, HandleIsSafeAfterTheTweenEnded) {
    TweenHandle h = tweenLocalMoveX(box(), 1, 0.25f);
    frames(2);
    ASSERT_FALSE(h.isActive());
    // Each setter returns a usable handle even though the tween is gone, so chains written by
    // callers need no check. The callback would fail the test if it were ever kept and fired.
    h.setEase(Ease::InBack).setLoops(3).setDelay(1).setUpdate(true).onComplete([] { FAIL(); }).pause().play();
    h.kill(true);
    h.complete();
    EXPECT_FALSE(h.isPlaying());
    // A handle without a live tween reports no length.
    EXPECT_EQ(h.duration(), 0);
    TweenHandle empty;
    empty.kill(true);
    EXPECT_FALSE(empty.isActive());
}

TEST(TweenWorld, HandleOutlivesItsWorld) {
    // Declared outside the block so that it survives the world. This is why the test does not use
    // the fixture, whose world lives until the test is over.
    TweenHandle h;
    {
        World world;
        SceneObject& o = world.createObject("o");
        bool killed = false;
        h = tweenLocalMoveX(o.transform(), 1, 10).onKill([&killed] { killed = true; });
        world.step(0.1);
        EXPECT_TRUE(h.isActive());
    }
    EXPECT_FALSE(h.isActive());
    h.kill(true);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    TweenHandle h = tweenLocalMoveX(box(), 1, 1).setEase(Ease::Linear);
    frames(2);
    h.pause();
    // A paused tween is not playing but is still active, so it can be resumed.
    EXPECT_FALSE(h.isPlaying());
    EXPECT_TRUE(h.isActive());
    frames(4);
    EXPECT_FLOAT_EQ(box().localPosition().x, 0.25f);
    h.play();
    // Six frames add to the two before the pause to make 1 s; the four paused ones do not count.
    frames(6);
    EXPECT_EQ(box().localPosition().x, 1);
}

TEST_F(TweenTest, TimingIsFixedOnceTheTweenPlays) {
    LogCapture capture;
    TweenHandle h = tweenLocalMoveX(box(), 1, 1).setEase(Ease::Linear);
    frames(1);
    // The tween has already taken a step, so both calls are refused with a warning. The duration
    // stays 1, not 3, and the tween ends after eight frames in all.
    h.setLoops(3).setDelay(2);
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "loops ignored"));
    EXPECT_EQ(h.duration(), 1);
    frames(7);
    EXPECT_FALSE(h.isActive());
}

TEST_F(TweenTest, TweenMadeInAPerFrameStepAdvancesInThatFrame) {
    auto* maker = boxObject.addComponent<TweenOnUpdate>();
    frames(1);
    // A full step already in the frame that made the tween, which needs tweens to be advanced
    // after the components' onUpdate.
    EXPECT_FLOAT_EQ(maker->value, 0.125f);
    frames(7);
    EXPECT_EQ(maker->value, 1);
}

TEST_F(TweenTest, TweenMadeInATweenCallbackStartsInTheNextFrame) {
    auto* gauge = boxObject.addComponent<Gauge>();
    TweenHandle second;
    // Made while the tweens are being stepped. It must not move in this frame, so the gauge still
    // shows the first tween's end of 1 below.
    gaugeTween(*gauge, 1, 0.25f).onComplete([&] { second = gaugeTween(*gauge, 3, 0.5f); });
    frames(2);
    EXPECT_EQ(gauge->value, 1);
    EXPECT_TRUE(second.isActive());
    frames(1);
    // One frame of four on the way from 1 to 3: 1 + 2 * 0.25.
    EXPECT_FLOAT_EQ(gauge->value, 1.5f);
    frames(3);
    EXPECT_EQ(gauge->value, 3);
}

TEST_F(TweenTest, ACallbackThatThrowsStopsOnlyItsTween) {
    LogCapture capture;
    SceneObject& other = world.createObject("other");
    TweenHandle bad = tweenLocalMoveX(box(), 1, 1).onUpdate([] { throw std::runtime_error("broken hint"); });
    TweenHandle good = tweenLocalMoveX(other.transform(), 1, 0.5f);
    frames(4);
    EXPECT_FALSE(bad.isActive());
    EXPECT_EQ(other.transform().localPosition().x, 1);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "broken hint"));
    // Only one error over four frames: the tween is dropped at the first throw and is not tried
    // again.
    EXPECT_EQ(capture.count(LogLevel::Error), 1);
}

TEST_F(TweenTest, RotationTurnsTheShortWay) {
    // From 350 to 10 degrees is 20 degrees through zero, while plain interpolation of the numbers
    // would pass 180.
    box().setLocalEulerAngles({0, 0, 350});
    tweenLocalRotate(box(), {0, 0, 10}, 1).setEase(Ease::Linear);
    frames(4);
    // Halfway the short way is upright; the long way round would be upside down.
    EXPECT_NEAR(box().up().y, 1, 1e-5f);
    frames(4);
    EXPECT_NEAR(box().localEulerAngles().z, 10, 1e-3f);
}

TEST_F(TweenTest, OneAxisTweensRunSideBySide) {
    box().setLocalScale({1, 1, 7});
    tweenScaleX(box(), 0.6f, 0.5f);
    tweenScaleY(box(), 3, 1);
    frames(8);
    // The tweens overlap for half a second. Each writes its own axis only; if they wrote whole
    // vectors, one would undo the other, and the 7 on z might be lost.
    EXPECT_EQ(box().localScale(), Vec3(0.6f, 3, 7));
}

TEST_F(TweenTest, GenericTweenCarriesColours) {
    Color c{1, 1, 1, 1};
    // There is no target here, so the tween must end before the local colour goes out of scope; it
    // does so after 0.5 s.
    Tween::to([&] { return c; }, [&](const Color& v) { c = v; }, Color{0, 0.5f, 1, 0}, 0.5f)
        .setEase(Ease::Linear);
    frames(2);
    EXPECT_FLOAT_EQ(c.g, 0.75f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    frames(2);
    EXPECT_EQ(c, Color(0, 0.5f, 1, 0));
}

TEST_F(TweenTest, ZeroLengthTweenLandsInItsFirstStep) {
    int completions = 0;
    // Endless loops of no length could never use up any time, so the tween completes once and is
    // removed.
    tweenLocalMoveX(box(), 5, 0).setLoops(-1).onComplete([&] { ++completions; });
    frames(1);
    EXPECT_EQ(box().localPosition().x, 5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::playingCount(), 0);
}

}  // namespace

namespace {

// Makes the world's first tween from inside its own input step, as a click handler does.
class ClickingSystem : public System {
public:
    Transform* button = nullptr;
    void input(World&) override {
        // The isTweening check keeps one tween at a time; otherwise every step would add another.
        if (button && !Tweens::isTweening(*button)) tweenScale(*button, 0.9f, 0.1f);
    }
};
// Counts its input calls, to show whether a system registered after the clicking one is still
// reached.
class IdleSystem : public System {
public:
    int inputs = 0;
    void input(World&) override { ++inputs; }
};

// Making the first tween brings TweenSystem into the world while the world is still going through
// its systems. Growing that list in mid-walk must not break the walk, so the idle system has to
// see both steps.
TEST(TweenWorld, FirstTweenMadeInsideASystemStepIsSafe) {
    World world;
    SceneObject& button = world.createObject("button");
    world.system<ClickingSystem>().button = &button.transform();
    IdleSystem& idle = world.system<IdleSystem>();
    world.step(0.05);
    world.step(0.05);
    EXPECT_EQ(idle.inputs, 2);
    EXPECT_NE(world.findSystem<TweenSystem>(), nullptr);
    // 0.15 s in total, past the tween's 0.1 s. Should the click start another tween by now, it
    // would run from 0.9 to 0.9 and change nothing.
    world.step(0.05);
    EXPECT_NEAR(button.transform().localScale().x, 0.9f, 1e-6f);
}

}  // namespace
