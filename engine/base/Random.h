// The game's random source. Game code calls the static functions; tests seed the default source or
// install a scripted one. The default source is xoshiro256** seeded through splitmix64, written out
// here so that a seed gives the same sequence with every compiler and standard library.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/base/Math.h"

namespace engine {

class Random {
public:
    virtual ~Random() = default;

    // What a source provides; a scripted source overrides these.
    virtual int nextRange(int min, int maxExclusive) = 0;
    virtual float nextRange(float min, float maxInclusive) = 0;
    virtual float nextValue() = 0;
    virtual Vec2 nextInsideUnitCircle() = 0;
    virtual void seed(std::uint64_t seed) = 0;

    // An integer in [min, maxExclusive); min when maxExclusive <= min.
    static int range(int min, int maxExclusive);
    // A real number in [min, maxInclusive] (or [maxInclusive, min] when given the other way round).
    static float range(float min, float maxInclusive);
    // A real number in [0, 1], both ends included.
    static float value();
    // A point inside the circle of radius 1 around the origin (the edge included).
    static Vec2 insideUnitCircle();
    // Reseeds the current source.
    static void setSeed(std::uint64_t seed);

    // Replaces the current source until restoreDefault(); the default source keeps its state meanwhile.
    static void install(std::unique_ptr<Random> source);
    static void restoreDefault();
    static Random& current();
};

// The default source. Until seeded it starts from a seed taken from the system's entropy.
class DefaultRandom : public Random {
public:
    DefaultRandom();
    explicit DefaultRandom(std::uint64_t seed);

    int nextRange(int min, int maxExclusive) override;
    float nextRange(float min, float maxInclusive) override;
    float nextValue() override;
    Vec2 nextInsideUnitCircle() override;
    void seed(std::uint64_t seed) override;

    // The raw 64-bit output of the generator.
    std::uint64_t next();

private:
    std::array<std::uint64_t, 4> state_{};
};

// The splitmix64 step used to spread a seed over the generator's state.
std::uint64_t splitMix64(std::uint64_t& state);

}  // namespace engine
