/*
 * Produces the game's random numbers and chooses which source supplies them. The static functions
 * go through Random::current(), which takes the installed source if there is one and otherwise the
 * fallback, both held in the current Services. In the default source every result is derived from
 * next(), so each draw advances one shared sequence, and adding, removing or reordering draws
 * changes all later results for a given seed.
 */
#include "engine/base/Random.h"

#include <algorithm>
#include <random>

#include "engine/scene/Services.h"

namespace engine {
namespace {

RandomState& state() {
    return Services::current().random;
}

std::uint64_t rotl(std::uint64_t x, int k) {
    // k must lie between 1 and 63, because shifting a 64-bit value by 64 is undefined.
    return (x << k) | (x >> (64 - k));
}

std::uint64_t entropySeed() {
    std::random_device device;
    return (std::uint64_t(device()) << 32) ^ device();
}

}  // namespace

std::uint64_t splitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

DefaultRandom::DefaultRandom() : DefaultRandom(entropySeed()) {}

DefaultRandom::DefaultRandom(std::uint64_t seed) {
    this->seed(seed);
}

void DefaultRandom::seed(std::uint64_t seed) {
    // splitmix64 never yields four zero words in a row, so the state is always valid.
    for (auto& word : state_) word = splitMix64(seed);
}

std::uint64_t DefaultRandom::next() {
    auto& s = state_;
    const std::uint64_t result = rotl(s[1] * 5, 7) * 9;
    // Taken before s[1] changes; the updates below depend on their order.
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45);
    return result;
}

int DefaultRandom::nextRange(int min, int maxExclusive) {
    // An empty range returns without consuming a draw.
    if (maxExclusive <= min) return min;
    // Widened first, since the difference between two ints can overflow int.
    const std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - std::int64_t(min));
    // Rejecting the top partial block keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do r = next();
    while (r >= limit);
    // For min 3 and span 10, r = 27 gives 3 + 7 = 10.
    return int(std::int64_t(min) + std::int64_t(r % span));
}

float DefaultRandom::nextValue() {
    // 24 bits over 2^24 - 1 reach both 0 and 1 exactly.
    return float(next() >> 40) / float((1u << 24) - 1);
}

float DefaultRandom::nextRange(float min, float maxInclusive) {
    const double t = nextValue();
    // Computed in double so that the difference of two large floats cannot overflow. With (5, 2),
    // t = 0 gives 5 and t = 1 gives 2.
    const double v = double(min) + (double(maxInclusive) - double(min)) * t;
    // std::clamp needs ordered bounds, and the arguments may come reversed.
    const float low = std::min(min, maxInclusive), high = std::max(min, maxInclusive);
    return std::clamp(float(v), low, high);
}

Vec2 DefaultRandom::nextInsideUnitCircle() {
    // Rejection from the square uses only exact steps, unlike sine and cosine.
    for (;;) {
        // Separate declarators fix the order, x drawn before y; as arguments of one call the order
        // could vary by compiler. About 79% of pairs are accepted, so the number of draws varies.
        const float x = nextValue() * 2 - 1, y = nextValue() * 2 - 1;
        if (x * x + y * y <= 1) return {x, y};
    }
}

// Don't keep the reference across install() or restoreDefault(), which release the installed
// source.
Random& Random::current() {
    auto& s = state();
    if (s.installed) return *s.installed;
    return s.fallback;
}

int Random::range(int min, int maxExclusive) {
    return current().nextRange(min, maxExclusive);
}
float Random::range(float min, float maxInclusive) {
    return current().nextRange(min, maxInclusive);
}
float Random::value() {
    return current().nextValue();
}
Vec2 Random::insideUnitCircle() {
    return current().nextInsideUnitCircle();
}
// Reaches the installed source if there is one, leaving the fallback's sequence untouched.
void Random::setSeed(std::uint64_t seed) {
    current().seed(seed);
}

void Random::install(std::unique_ptr<Random> source) {
    state().installed = std::move(source);
}
void Random::restoreDefault() {
    state().installed.reset();
}

}  // namespace engine
