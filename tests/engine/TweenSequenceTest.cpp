/*
 * Plays sequences of tweens in a real World and checks where objects stand and which callbacks
 * have run after a given number of frames. Each test builds a timeline from tweens, intervals and
 * callbacks, then steps the world, which is what moves the sequence forward. Times are mostly
 * multiples of 0.125 s and most eases are linear, so expected positions follow from simple
 * proportions. Where order matters, callbacks write words to a shared log that is compared as a
 * whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// Gives each test a fresh world with two objects at hand. The members are initialised in the order
// they are declared, so world has to stay above the references that it creates.
class SequenceTest : public ::testing::Test {
protected:
    void frames(int n, double dt = 0.125) {
        for (int i = 0; i < n; ++i) world.step(dt);
    }
    // Sets the ease explicitly because the default is not linear; with it, progress equals elapsed
    // time divided by duration.
    TweenHandle linearX(SceneObject& o, float end, float duration) {
        return tweenLocalMoveX(o.transform(), end, duration).setEase(Ease::Linear);
    }
    float x(SceneObject& o) { return o.transform().localPosition().x; }

    World world;
    SceneObject& a = world.createObject("a");
    SceneObject& b = world.createObject("b");
    std::vector<std::string> log;
};

struct CallbackTime {
    float at;
    // Counted from 1. A callback at 0.3 s fires in frame 3, the first whose end (0.375 s) has
    // reached it.
    int firesInFrame;  // frames of 0.125 s
};

TEST_F(SequenceTest, InsertedCallbackFiresAtItsTime) {
    // The first and last cases are the edges: a callback at 0 fires in the first frame, and one at
    // 1 fires in the very frame that ends the sequence.
    const CallbackTime cases[] = {{0, 1}, {0.125f, 1}, {0.3f, 3}, {0.5f, 4}, {0.75f, 6}, {1, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        int fired = 0, firedInFrame = 0;
        Sequence s = Tween::sequence();
        s.append(linearX(a, 1, 1)).insertCallback(c.at, [&] { ++fired; });
        for (int frame = 1; frame <= 10; ++frame) {
            frames(1);
            // Keeps the first frame only, so a callback that fired again later would show up in
            // the count and not here.
            if (fired && !firedInFrame) firedInFrame = frame;
        }
        EXPECT_EQ(fired, 1);
        EXPECT_EQ(firedInFrame, c.firesInFrame);
    }
}

// The timeline is: x from 0 to 1 and the scale over 0 to 1 s, y over 0.25 to 0.75 s, x on to 3
// over 1 to 1.5 s, then an interval up to the callback at 1.75 s. The insert lies inside the
// existing length and so does not extend it.
TEST_F(SequenceTest, AppendJoinAndInsertPlaceTweensOnTheTimeline) {
    Sequence s = Tween::sequence();
    s.append(linearX(a, 1, 1));
    s.join(tweenScaleX(a.transform(), 2, 1).setEase(Ease::Linear));
    s.append(linearX(a, 3, 0.5f));  // starts where the first move ended
    s.insert(0.25f, tweenLocalMoveY(a.transform(), 1, 0.5f).setEase(Ease::Linear));
    s.appendInterval(0.25f);
    s.appendCallback([&] { log.push_back("end"); });
    EXPECT_EQ(s.duration(), 1.75f);

    // The y move started at 0.25 s and lasts 0.5 s, so it is halfway too.
    frames(4);  // 0.5 s
    EXPECT_FLOAT_EQ(x(a), 0.5f);
    EXPECT_FLOAT_EQ(a.transform().localScale().x, 1.5f);
    EXPECT_FLOAT_EQ(a.transform().localPosition().y, 0.5f);
    // The second move is halfway from 1 to 3. Had it taken its start value when it was made, at x
    // = 0, this would read 1.5.
    frames(6);  // 1.25 s
    EXPECT_FLOAT_EQ(x(a), 2);
    EXPECT_EQ(a.transform().localPosition().y, 1);
    frames(2);  // 1.5 s: every tween is done, the interval runs
    EXPECT_EQ(x(a), 3);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(s.isActive());
    frames(2);
    EXPECT_EQ(log, std::vector<std::string>{"end"});
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, PressFeedbackShrinksAndComesBackToTheRestingScale) {
    const Vec3 rest{1.2f, 0.8f, 1};
    a.transform().setLocalScale(rest);
    Sequence s = Tween::sequence();
    s.append(tweenScale(a.transform(), rest * 0.9f, 0.1f)).append(tweenScale(a.transform(), rest, 0.05f));
    frames(4, 0.025);
    EXPECT_NEAR(a.transform().localScale().x, 1.08f, 1e-5f);
    // The way back takes two frames of 0.025 s; the third leaves room for rounding, as 0.025 has
    // no exact binary form.
    frames(3, 0.025);
    EXPECT_EQ(a.transform().localScale(), rest);
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, EaseBendsTheWholeTimeline) {
    Sequence s = Tween::sequence();
    s.append(linearX(a, 1, 0.5f)).append(linearX(a, 2, 0.5f));
    s.setEase(Ease::InQuad);
    // 0.5 * 0.5 = 0.25 of the 1 s timeline, which is the middle of the first move.
    frames(4);  // half the time: a quarter of the timeline
    EXPECT_FLOAT_EQ(x(a), 0.5f);
    frames(4);
    EXPECT_EQ(x(a), 2);
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheStart) {
    int midway = 0, arrivals = 0, completions = 0;
    Sequence s = Tween::sequence();
    // Both callbacks belong to items inside the sequence, so they fire once per loop, while the
    // sequence's own onComplete below fires once after the last loop.
    s.append(linearX(a, 1, 1).onComplete([&] { ++arrivals; })).insertCallback(0.5f, [&] { ++midway; });
    s.setLoops(2).onComplete([&] { ++completions; });
    // The second loop is 0.25 s in: it has run from x = 0 again, not from the 1 where the first
    // loop ended, and has not yet reached the midway callback.
    frames(10);  // 1.25 s
    EXPECT_FLOAT_EQ(x(a), 0.25f);
    EXPECT_EQ(midway, 1);
    EXPECT_EQ(arrivals, 1);
    frames(6);
    EXPECT_EQ(x(a), 1);
    EXPECT_EQ(midway, 2);
    EXPECT_EQ(arrivals, 2);
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, YoyoLoopsEndWhereTheyShould) {
    for (const int loops : {2, 3}) {
        SCOPED_TRACE(loops);
        a.transform().setLocalPosition({});
        Sequence s = Tween::sequence();
        s.append(linearX(a, 1, 0.5f)).append(linearX(a, 3, 0.5f));
        s.setLoops(loops, LoopType::Yoyo);
        // The timeline runs backwards from 1 s and stands at 0.75 s, where the second move is
        // between 1 and 3.
        frames(10);  // 1.25 s: on the way back, halfway through the second tween
        EXPECT_FLOAT_EQ(x(a), 2);
        // Makes 22 frames for two loops and 30 for three, each past the end at 16 and 24.
        frames(4 + 8 * (loops - 1));
        // An odd number of loops ends on a forward pass, an even number back at the start.
        EXPECT_EQ(x(a), loops % 2 ? 3 : 0);
        EXPECT_FALSE(s.isActive());
    }
}

// Several icons fly on one timeline; one is destroyed on the way; the others and the end still come.
TEST_F(SequenceTest, NestedTweenOfADestroyedObjectStopsAndTheRestPlaysOn) {
    SceneObject& c = world.createObject("c");
    Sequence s = Tween::sequence();
    s.insert(0, linearX(a, 1, 1).onComplete([&] { log.push_back("a"); }));
    s.insert(0, linearX(b, 1, 0.5f).onComplete([&] { log.push_back("b"); }));
    s.insert(0.25f, linearX(c, 1, 1).onComplete([&] { log.push_back("c"); }));
    s.appendCallback([&] { log.push_back("all"); });
    frames(2);
    // Happens at 0.25 s, before a's move could complete, so "a" must stay out of the log. The
    // timeline keeps its full length, and "all" still comes at 1.25 s.
    world.destroy(&a);
    frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "c", "all"}));
    EXPECT_EQ(x(c), 1);
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, KillByTargetReachesIntoSequences) {
    Sequence s = Tween::sequence();
    s.append(linearX(a, 1, 1)).join(linearX(b, 1, 1));
    frames(4);
    EXPECT_TRUE(Tweens::isTweening(&a));
    // Only the nested tween of a is stopped, at x = 0.5; the sequence carries b on to its end.
    EXPECT_EQ(Tweens::kill(&a), 1);
    EXPECT_FALSE(Tweens::isTweening(&a));
    frames(4);
    EXPECT_FLOAT_EQ(x(a), 0.5f);
    EXPECT_EQ(x(b), 1);
}

TEST_F(SequenceTest, SequenceWithATargetIsKilledAsAWhole) {
    int ends = 0;
    Sequence s = Tween::sequence();
    s.append(linearX(a, 1, 1)).appendCallback([&] { ++ends; });
    // The target is deliberately not the object being moved. Killing by b therefore ends the whole
    // sequence, counted as one, and a stays halfway.
    s.setTarget(b);
    frames(4);
    EXPECT_TRUE(Tweens::isTweening(&b));
    EXPECT_EQ(Tweens::kill(&b), 1);
    frames(8);
    EXPECT_FALSE(s.isActive());
    EXPECT_FLOAT_EQ(x(a), 0.5f);
    EXPECT_EQ(ends, 0);
}

TEST_F(SequenceTest, KillWithCompletePlaysTheRestAtOnce) {
    Sequence s = Tween::sequence();
    s.append(linearX(a, 1, 1).onComplete([&] { log.push_back("first"); }));
    s.appendCallback([&] { log.push_back("middle"); });
    s.append(linearX(a, 5, 1));
    s.onComplete([&] { log.push_back("done"); });
    frames(2);
    // At 0.25 s the first move is still running. Completing passes through the remaining items in
    // timeline order before the sequence's own completion, so the second move also lands.
    s.kill(true);
    EXPECT_EQ(x(a), 5);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "middle", "done"}));
}

TEST_F(SequenceTest, RealTimeSequenceRunsWhileTheTimeScaleIsZero) {
    world.clock().setTimeScale(0);
    bool done = false;
    Sequence s = Tween::sequence();
    s.append(linearX(a, 1, 0.5f)).appendCallback([&] { done = true; });
    // Set on the sequence alone; the nested move and callback follow its clock.
    s.setUpdate(true);
    frames(4);
    EXPECT_EQ(x(a), 1);
    EXPECT_TRUE(done);
}

TEST_F(SequenceTest, OneLongStepPassesItemsInTimeOrder) {
    Sequence s = Tween::sequence();
    s.insertCallback(0.4f, [&] { log.push_back("0.4"); });
    s.insert(0, linearX(a, 1, 0.3f).onComplete([&] { log.push_back("a"); }));
    s.insertCallback(0.2f, [&] { log.push_back("0.2"); });
    s.insert(0.5f, linearX(b, 1, 0.1f).onComplete([&] { log.push_back("b"); }));
    s.appendCallback([&] { log.push_back("end"); });
    // Raises the clock's limit on a single step so that the full second arrives in one frame.
    world.clock().setMaximumDeltaTime(2);
    frames(1, 1.0);
    // The order comes from time, not from the order of the calls: 0.2, the end of a at 0.3, 0.4,
    // then the end of b at 0.6. The last callback shares that time and follows b, which was added
    // before it.
    EXPECT_EQ(log, (std::vector<std::string>{"0.2", "a", "0.4", "b", "end"}));
    EXPECT_EQ(x(b), 1);
}

TEST_F(SequenceTest, SequencesNest) {
    Sequence inner = Tween::sequence();
    inner.append(linearX(a, 1, 0.5f)).appendCallback([&] { log.push_back("inner"); });
    Sequence outer = Tween::sequence();
    outer.append(linearX(b, 1, 0.5f)).append(inner).appendCallback([&] { log.push_back("outer"); });
    EXPECT_EQ(outer.duration(), 1);
    // 0.75 s: the inner sequence began at 0.5 s and its move is halfway.
    frames(6);
    EXPECT_FLOAT_EQ(x(a), 0.5f);
    EXPECT_EQ(x(b), 1);
    frames(2);
    EXPECT_EQ(x(a), 1);
    // Both callbacks fall at 1 s; the nested one comes first because the inner sequence was
    // appended earlier.
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(SequenceTest, NestedSequenceReplaysWithEveryLoopOfItsParent) {
    int starts = 0, ends = 0;
    Sequence inner = Tween::sequence();
    inner.appendCallback([&] { ++starts; }).append(linearX(a, 1, 0.25f)).appendCallback([&] { ++ends; });
    Sequence outer = Tween::sequence();
    outer.append(linearX(b, 1, 0.25f)).append(inner).setLoops(3);
    // Each outer loop lasts 0.5 s, with the inner part starting at its 0.25 s mark, so this is
    // exactly its start in loop two: the opening callback has fired again and a is back at 0.
    frames(6);  // 0.75 s: the second loop reaches the inner sequence
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ends, 1);
    EXPECT_FLOAT_EQ(x(a), 0);
    frames(6);
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(x(a), 1);
}

TEST_F(SequenceTest, RefusesWhatCannotBeNested) {
    LogCapture capture;
    TweenHandle playing = linearX(b, 1, 1);
    frames(1);
    Sequence other = Tween::sequence();
    TweenHandle taken = linearX(a, 1, 1);
    other.append(taken);

    Sequence s = Tween::sequence();
    // Four refusals, each with one warning: a tween that has already been stepped, one owned by
    // another sequence, the sequence itself, and an empty handle. None adds any length.
    s.append(playing).append(taken).append(s).append(TweenHandle{});
    EXPECT_EQ(s.duration(), 0);
    EXPECT_EQ(capture.count(LogLevel::Warning), 4);

    s.append(linearX(a, 2, 1));
    // After its first step the sequence is closed, so the tween and the interval below leave the
    // duration at 1.
    frames(1);
    s.append(linearX(b, 2, 1)).appendInterval(3);
    EXPECT_EQ(s.duration(), 1);
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "already plays"));
}

TEST_F(SequenceTest, EndlessLoopsInsideASequencePlayOnce) {
    Sequence s = Tween::sequence();
    s.append(linearX(a, 1, 0.5f).setLoops(-1, LoopType::Yoyo));
    // An endless child would leave the timeline without an end, so it counts as a single forward
    // pass of 0.5 s.
    EXPECT_EQ(s.duration(), 0.5f);
    frames(4);
    EXPECT_EQ(x(a), 1);
    EXPECT_FALSE(s.isActive());
}

}  // namespace
