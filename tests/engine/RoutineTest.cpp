/*
 * Tests coroutines owned by a component: how they wait, nest, stop and fail while a world is
 * stepped by hand. Runner's routines append marks to a list as they pass their stages, and the
 * fixture advances the world in steps of 0.1 seconds. Each test starts routines, runs some frames
 * and compares the marks, so the frame counts are tied to the waits of half a second.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> marks;

    Routine gameWait() {
        marks.push_back("game begin");
        co_await WaitSeconds{0.5f};
        marks.push_back("game end");
    }
    Routine realWait() {
        co_await WaitRealSeconds{0.5f};
        marks.push_back("real end");
    }
    Routine child() {
        co_await NextFrame{};
        marks.push_back("child");
    }
    Routine parent() {
        co_await child();
        marks.push_back("parent");
        co_await WaitUntil{[this] { return flag; }};
        marks.push_back("flag");
    }
    Routine throws() {
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    }
    bool flag = false;
};

struct RoutineFixture : ::testing::Test {
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(0.1);
    }
    World world;
    Runner* runner = world.createObject("Runner").addComponent<Runner>();
};

}  // namespace

TEST_F(RoutineFixture, GameTimeStandsStillAtTimeScaleZeroWhileRealTimeGoesOn) {
    world.clock().setTimeScale(0);
    runner->startRoutine(runner->gameWait());
    runner->startRoutine(runner->realWait());
    EXPECT_EQ(runner->marks, (std::vector<std::string>{"game begin"}));
    frames(10);
    EXPECT_EQ(runner->marks, (std::vector<std::string>{"game begin", "real end"}));
    world.clock().setTimeScale(1);
    frames(4);
    EXPECT_EQ(runner->marks.size(), 2u);
    // Four frames gave 0.4 of the 0.5 seconds; two more reach 0.6, past the end without depending
    // on how five steps of 0.1 add up.
    frames(2);
    EXPECT_EQ(runner->marks.back(), "game end");
}

TEST_F(RoutineFixture, NestedRoutinesAndConditions) {
    runner->startRoutine(runner->parent(), "parent");
    EXPECT_TRUE(runner->marks.empty());
    // One frame is enough for both marks: the parent goes on in the same frame in which the
    // awaited child ends.
    frames(1);
    EXPECT_EQ(runner->marks, (std::vector<std::string>{"child", "parent"}));
    frames(3);
    EXPECT_EQ(runner->marks.size(), 2u);
    runner->flag = true;
    frames(1);
    EXPECT_EQ(runner->marks.back(), "flag");
}

TEST_F(RoutineFixture, StoppedByNameByDeactivationAndByDestroy) {
    runner->startRoutine(runner->gameWait(), "wait");
    runner->stopRoutine("wait");
    frames(10);
    EXPECT_EQ(runner->marks, (std::vector<std::string>{"game begin"}));

    runner->marks.clear();
    runner->startRoutine(runner->gameWait());
    // Switching off ends the routine for good: switching on again does not resume it, though ten
    // frames cover one second, twice the wait.
    runner->gameObject().setActive(false);
    runner->gameObject().setActive(true);
    frames(10);
    EXPECT_EQ(runner->marks, (std::vector<std::string>{"game begin"}));

    runner->startRoutine(runner->gameWait());
    world.destroy(&runner->gameObject());
    frames(10);  // the routine is gone with its owner; nothing touches the freed component
}

TEST_F(RoutineFixture, AnErrorEndsOnlyThatRoutine) {
    LogCapture log;
    runner->startRoutine(runner->throws());
    runner->startRoutine(runner->gameWait());
    frames(10);
    EXPECT_TRUE(log.contains(LogLevel::Error, "routine failed"));
    EXPECT_EQ(runner->marks.back(), "game end");
}
