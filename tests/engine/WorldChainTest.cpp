// The current world when worlds end in any order, and the fixed steps' catch-up within one frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "engine/scene/World.h"

using namespace engine;

namespace {

TEST(WorldChainTest, TheCurrentWorldIsTheNewestLiveOneWhateverOrderWorldsEndIn) {
    World* const base = &World::current();
    std::array<int, 3> order = {0, 1, 2};
    do {
        std::array<std::unique_ptr<World>, 3> worlds;
        for (auto& w : worlds) w = std::make_unique<World>();
        std::string ended;
        for (const int i : order) {
            worlds[static_cast<std::size_t>(i)].reset();
            ended += std::to_string(i);
            World* expected = base;
            for (const auto& w : worlds)
                if (w) expected = w.get();
            ASSERT_TRUE(World::hasCurrent()) << "ended " << ended;
            EXPECT_EQ(&World::current(), expected) << "ended " << ended;
        }
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(&World::current(), base);
}

TEST(WorldChainTest, AWorldMadeAfterAnEndedOneFallsBackPastIt) {
    World* const base = &World::current();
    auto first = std::make_unique<World>();
    auto second = std::make_unique<World>();
    first.reset();
    auto third = std::make_unique<World>();  // made while the second is current
    second.reset();
    EXPECT_EQ(&World::current(), third.get());
    third.reset();
    EXPECT_EQ(&World::current(), base);
}

class FixedCounter : public Component {
public:
    int steps = 0;

protected:
    void onFixedUpdate() override { ++steps; }
};

TEST(WorldChainTest, AFrameRunsAtMostSixteenFixedStepsAndKeepsTheLeftoverOnlyWhenItCaughtUp) {
    struct Case {
        const char* name;
        double owed;  // fixed steps of game time in the long frame
        int steps;    // run in it
        int next;     // run in the next frame, of 0.6 of a step
    };
    const Case cases[] = {
        {"well within the cap", 3.6, 3, 1},
        {"exactly at the cap", 16.6, 16, 1},
        {"beyond the cap", 20.6, 16, 0},
    };
    for (const Case& c : cases) {
        World world;
        world.clock().setMaximumDeltaTime(1);  // the whole long frame counts
        const double step = world.clock().fixedDeltaTime();
        auto* counter = world.createObject("Counter").addComponent<FixedCounter>();
        world.step(0);
        counter->steps = 0;
        world.step(c.owed * step);
        EXPECT_EQ(counter->steps, c.steps) << c.name;
        counter->steps = 0;
        world.step(0.6 * step);
        EXPECT_EQ(counter->steps, c.next) << c.name;
    }
}

}  // namespace
