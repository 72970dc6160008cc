/*
 * Checks the random number layer at three levels: the raw splitMix64 step, a DefaultRandom object
 * with pinned outputs, and the static Random functions that game code calls. Random forwards to
 * one installed source shared by the whole process, so each test that uses it seeds it first and
 * does not rely on what ran before. ScriptedRandom replaces that source through install() to show
 * that calls are forwarded, and restoreDefault() brings the default one back.
 */
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <vector>

#include "engine/base/Random.h"

namespace {

using engine::DefaultRandom;
using engine::Random;
using engine::Vec2;

// Hands out scripted answers in order; a test that asks for more than it scripted fails.
class ScriptedRandom : public Random {
public:
    std::deque<int> ints;
    std::deque<float> floats;
    std::vector<std::uint64_t> seeds;

    int nextRange(int min, int) override { return pop(ints, min); }
    // Floats for ranges, single values and circle points come from the same queue, so a script
    // must list them in call order. The limits are not applied to scripted answers.
    float nextRange(float min, float) override { return pop(floats, min); }
    float nextValue() override { return pop(floats, 0.f); }
    // Braced initialisation evaluates left to right, so the first float popped is x and the second
    // is y.
    Vec2 nextInsideUnitCircle() override { return {pop(floats, 0.f), pop(floats, 0.f)}; }
    void seed(std::uint64_t seed) override { seeds.push_back(seed); }

private:
    // T is deduced from both arguments, so the fallback must have the queue's exact element type:
    // 0.f, not 0.
    template <class T>
    T pop(std::deque<T>& queue, T fallback) {
        if (queue.empty()) {
            // ADD_FAILURE marks the test as failed but does not stop it, so a value still has to
            // be returned.
            ADD_FAILURE() << "scripted random source ran out of answers";
            return fallback;
        }
        T v = queue.front();
        queue.pop_front();
        return v;
    }
};

class RandomTest : public ::testing::Test {};

TEST(SplitMix64, MatchesPublishedSequence) {
    std::uint64_t state = 1234567;
    const std::uint64_t expected[] = {6457827717110365317ULL, 3203168211198807973ULL, 9817491932198370423ULL,
                                      4593380528125082431ULL, 16408922859458223821ULL};
    // splitMix64 takes the state by reference and advances it, which is why the same call gives a
    // new value each time.
    for (auto e : expected) EXPECT_EQ(engine::splitMix64(state), e);
}

// Pinned outputs: a change here changes every seeded run of the game.
TEST(DefaultRandomTest, SeedGivesFixedSequence) {
    DefaultRandom r(42);
    EXPECT_EQ(r.next(), 0x15780b2e0c2ec716ULL);
    EXPECT_EQ(r.next(), 0x6104d9866d113a7eULL);
    EXPECT_EQ(r.next(), 0xae17533239e499a1ULL);

    struct Case {
        std::uint64_t seed;
        int min, max;
        std::vector<int> expected;
    };
    // The first three values for seed 42 are the raw outputs pinned above modulo the span of 100:
    // 0x15780b2e0c2ec716 % 100 = 42, then 2 and 9.
    const Case cases[] = {
        {42, 0, 100, {42, 2, 9, 93, 76, 84, 54, 7, 58, 85}},
        {7, -5, 5, {-1, -1, 3, -1, -1, -4, 1, 1, 3, 4}},
    };
    for (const auto& c : cases) {
        DefaultRandom source(c.seed);
        std::vector<int> got;
        for (size_t i = 0; i < c.expected.size(); ++i) got.push_back(source.nextRange(c.min, c.max));
        EXPECT_EQ(got, c.expected) << "seed " << c.seed;
    }
}

TEST_F(RandomTest, SetSeedRestartsTheSequence) {
    Random::setSeed(99);
    std::vector<float> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::range(-3.f, 8.f));
    Random::setSeed(99);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::range(-3.f, 8.f), first[i]);
    Random::setSeed(100);
    std::vector<float> other;
    for (int i = 0; i < 20; ++i) other.push_back(Random::range(-3.f, 8.f));
    EXPECT_NE(first, other);
}

TEST_F(RandomTest, IntegerRangeExcludesMaxAndCoversEveryValue) {
    Random::setSeed(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::range(3, 9);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 9);
        seen.insert(v);
    }
    // The range holds 3 to 8, six values; with 2000 draws, missing one by chance is practically
    // impossible.
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(RandomTest, IntegerRangeEdges) {
    Random::setSeed(5);
    // An empty or reversed integer range gives min instead of failing.
    EXPECT_EQ(Random::range(4, 4), 4);
    EXPECT_EQ(Random::range(4, 2), 4);
    EXPECT_EQ(Random::range(-7, -6), -7);
    // The widest span must neither overflow nor leave the range.
    for (int i = 0; i < 100; ++i) {
        // The span is 4294967295, which does not fit in an int. The lower bound needs no check, as
        // an int cannot go below INT32_MIN.
        const int v = Random::range(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
}

TEST_F(RandomTest, FloatRangeStaysInsideBothWays) {
    Random::setSeed(3);
    for (int i = 0; i < 1000; ++i) {
        const float a = Random::range(0.5f, 1.5f);
        EXPECT_GE(a, 0.5f);
        EXPECT_LE(a, 1.5f);
        // Unlike the integer version, a reversed float range still spans the values between its
        // two ends.
        const float b = Random::range(2.f, -2.f);
        EXPECT_GE(b, -2.f);
        EXPECT_LE(b, 2.f);
        const float v = Random::value();
        EXPECT_GE(v, 0.f);
        EXPECT_LE(v, 1.f);
    }
    EXPECT_EQ(Random::range(1.25f, 1.25f), 1.25f);
}

TEST_F(RandomTest, InsideUnitCircleStaysInsideAndSpreads) {
    Random::setSeed(11);
    int left = 0, below = 0;
    for (int i = 0; i < 1000; ++i) {
        const Vec2 p = Random::insideUnitCircle();
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.f);
        // Each comparison adds 0 or 1. For 1000 fair draws the standard deviation is about 16, so
        // the limits of 400 and 600 lie over six deviations from 500.
        left += p.x < 0;
        below += p.y < 0;
    }
    // Loose bounds: only a broken generator lands this far from half.
    EXPECT_GT(left, 400);
    EXPECT_LT(left, 600);
    EXPECT_GT(below, 400);
    EXPECT_LT(below, 600);
}

TEST_F(RandomTest, ScriptedSourceAnswersUntilRestored) {
    Random::setSeed(21);
    const int firstDefault = Random::range(0, 1000);
    // Seeding again rewinds the default source, so its next draw must equal firstDefault at the
    // end of the test.
    Random::setSeed(21);

    auto scripted = std::make_unique<ScriptedRandom>();
    // Ownership moves into Random at install(), so this pointer is only used before
    // restoreDefault().
    ScriptedRandom* script = scripted.get();
    script->ints = {7, 2};
    script->floats = {0.25f, 0.75f, -0.5f, 0.5f};
    Random::install(std::move(scripted));

    EXPECT_EQ(Random::range(0, 10), 7);
    EXPECT_EQ(Random::range(0, 10), 2);
    EXPECT_EQ(Random::range(0.f, 1.f), 0.25f);
    EXPECT_EQ(Random::value(), 0.75f);
    const Vec2 p = Random::insideUnitCircle();
    EXPECT_EQ(p.x, -0.5f);
    EXPECT_EQ(p.y, 0.5f);
    // The seed reaches the installed source only; had the default source received it too, the last
    // check would no longer match seed 21.
    Random::setSeed(8);
    EXPECT_EQ(script->seeds, std::vector<std::uint64_t>{8});

    // The default source was left alone while the script answered.
    Random::restoreDefault();
    EXPECT_EQ(Random::range(0, 1000), firstDefault);
}

}  // namespace
