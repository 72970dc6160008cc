// The timeline's firing rules: insertion order, exact keys, firing in the ending tick, a callback that
// lengthens the timeline, a second play, and the early end.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/fsm/Sequence.h"
#include "core/Utils.h"

namespace {

// One tick of a case: the delta given to Tick, the names that must fire during that tick alone,
// and whether the timeline has ended right after it. runCase expects isPlaying to be the opposite
// of `ended`.
struct Step {
    float delta;
    std::vector<std::string> fired;  // in order
    bool ended;
};

// The steps of a case run on one Sequence, so their deltas add up: two steps of 0.25 bring the
// timer to 0.5.
struct Case {
    const char* name;
    float total;
    std::vector<std::pair<float, std::string>> events;  // in the order they are added
    std::vector<Step> steps;
};

void runCase(const Case& c) {
    SCOPED_TRACE(c.name);
    Sequence s;
    std::vector<std::string> fired;
    s.totalTime = c.total;
    // The init-capture gives each callback its own copy of the name, since C++17 does not let a
    // lambda capture a structured binding directly. `fired` is held by reference and so collects
    // from every callback.
    for (const auto& [time, name] : c.events)
        s.AddEvent(time, [&fired, name = name](CControler*) { fired.push_back(name); });
    s.PlaySequence();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        // Emptied before the tick, so a callback that fired in an earlier step and wrongly fires
        // again shows up as an extra name.
        fired.clear();
        s.Tick(c.steps[i].delta);
        EXPECT_EQ(fired, c.steps[i].fired);
        EXPECT_EQ(s.isEnd(), c.steps[i].ended);
        EXPECT_EQ(s.isPlaying(), !c.steps[i].ended);
    }
}

TEST(SequenceTest, FiringRules) {
    // The same conversion is called again inside its case, so "b" joins the entry of "a" only if
    // both calls give the identical float; it then fires ahead of "m", which was added between
    // them.
    const float f10 = Utils::Frame2Second(10, 1);
    // What is due depends on the timer, not on the length: a tick of 2.0 fires the event at 1.5
    // although the length is 1, while a tick of 0.2 past a length of 0.1 leaves the event at 0.5
    // unfired for good.
    const std::vector<Case> cases = {
        {"time 0 fires on the first tick", 1, {{0, "a"}}, {{0, {"a"}, false}, {0.5f, {}, false}}},
        {"same key, order of adding", 1, {{0.2f, "a"}, {0.2f, "b"}}, {{0.25f, {"a", "b"}, false}}},
        {"keys out of time order fire in the order first added",
         1,
         {{0.6f, "late"}, {0.1f, "early"}, {0.6f, "late2"}},
         {{0.7f, {"late", "late2", "early"}, false}}},
        {"a key one float step away is another key",
         1,
         {{0.3f, "x"}, {0.2f, "z"}, {std::nextafter(0.3f, 1.0f), "y"}},
         {{0.31f, {"x", "z", "y"}, false}}},
        {"equal frame numbers give one key",
         1,
         {{f10, "a"}, {0.5f, "m"}, {Utils::Frame2Second(10, 1), "b"}},
         {{0.6f, {"a", "b", "m"}, false}}},
        {"an event at exactly the length fires in the ending tick",
         0.5f,
         {{0.5f, "end"}},
         {{0.25f, {}, false}, {0.25f, {"end"}, true}}},
        {"no length and a time-0 event: fires and ends in the first tick",
         0,
         {{0, "a"}},
         {{0.016f, {"a"}, true}}},
        {"each entry fires once per play", 1, {{0.1f, "a"}}, {{0.2f, {"a"}, false}, {0.2f, {}, false}}},
        {"a long tick fires everything due",
         1,
         {{0.1f, "a"}, {0.9f, "b"}, {1.5f, "never"}},
         {{2.0f, {"a", "b", "never"}, true}}},
        {"after the end nothing fires", 0.1f, {{0.5f, "late"}}, {{0.2f, {}, true}, {1.0f, {}, true}}},
    };
    for (const auto& c : cases) runCase(c);
}

TEST(SequenceTest, BinaryExactTimerSteps) {
    // The timer sums the ticks in single precision, so 60 ticks of 1/60 s end a 1 s timeline only when
    // the float sum reaches it.
    Sequence s;
    s.totalTime = 1;
    s.PlaySequence();
    float expected = 0;
    int ticks = 0;
    const float step = 1.0f / 60.0f;
    // The cap of 100 keeps a timeline that never ends from hanging the test; the count comparison
    // below then fails instead.
    while (!s.isEnd() && ticks < 100) {
        s.Tick(step);
        expected += step;
        ++ticks;
        // Exact equality is meant: `expected` adds the same float in the same order, so rounding
        // must agree at every tick.
        EXPECT_EQ(s.GetTimerCount(), expected);
    }
    int reference = 0;
    // Counts the additions until the float sum reaches 1, using the same single-precision steps,
    // so the expected count is not assumed to be 60.
    for (float t = 0; !(1.0f <= t); t += step) ++reference;
    EXPECT_EQ(ticks, reference);
}

TEST(SequenceTest, ACallbackMayLengthenTheTimelineBeforeTheEndTest) {
    Sequence s;
    // The new length is set during the first tick, so at 0.1 the timeline must go on, and it ends
    // once 0.1 + 0.4 reaches 0.5.
    s.AddEvent(0, [&s](CControler*) { s.totalTime = 0.5f; });
    s.PlaySequence();
    s.Tick(0.1f);
    EXPECT_FALSE(s.isEnd());
    s.Tick(0.4f);
    EXPECT_TRUE(s.isEnd());
}

TEST(SequenceTest, PlayingAgainWhilePlayingDoesNothing) {
    Sequence s;
    int fired = 0;
    s.totalTime = 1;
    s.AddEvent(0.1f, [&](CControler*) { ++fired; });
    s.PlaySequence();
    s.Tick(0.2f);
    s.PlaySequence();  // still playing: the timer and the fired entry stay as they are
    EXPECT_FLOAT_EQ(s.GetTimerCount(), 0.2f);
    // The timer goes from 0.2 to 0.4; had the second play rearmed the entry at 0.1, the count
    // would now be 2.
    s.Tick(0.2f);
    EXPECT_EQ(fired, 1);
    s.Tick(1);
    ASSERT_TRUE(s.isEnd());
    s.PlaySequence();  // ended: a new play fires the entry again
    s.Tick(0.2f);
    EXPECT_EQ(fired, 2);
}

TEST(SequenceTest, ForceEndFiresWhatIsDueByTheLengthPlusTheNextTick) {
    Sequence s;
    std::vector<std::string> fired;
    s.totalTime = 1;
    s.AddEvent(0.9f, [&](CControler*) { fired.push_back("before end"); });
    s.AddEvent(1.05f, [&](CControler*) { fired.push_back("within the tick"); });
    s.AddEvent(1.5f, [&](CControler*) { fired.push_back("too late"); });
    s.PlaySequence();
    s.Tick(0.1f);
    // The timer jumps to the length, 1.0, and the next tick of 0.1 takes it to about 1.1: the
    // events at 0.9 and 1.05 are due, the one at 1.5 is not.
    s.ForceEnd();
    EXPECT_EQ(s.GetTimerCount(), 1.0f);
    EXPECT_TRUE(s.isPlaying());  // still playing until the next tick
    s.Tick(0.1f);
    EXPECT_EQ(fired, (std::vector<std::string>{"before end", "within the tick"}));
    EXPECT_TRUE(s.isEnd());
}

TEST(SequenceTest, ACallbackAddingToItsOwnEntryRunsTheAddedOneInTheSameTick) {
    Sequence s;
    std::vector<std::string> fired;
    s.totalTime = 1;
    s.AddEvent(0.1f, [&](CControler*) {
        fired.push_back("first");
        // The equal key puts the new callback into the entry being run, so the run has to notice
        // the entry growing; a count taken beforehand would miss "added" in this tick.
        s.AddEvent(0.1f, [&](CControler*) { fired.push_back("added"); });
    });
    s.PlaySequence();
    s.Tick(0.2f);
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "added"}));
}

}  // namespace
