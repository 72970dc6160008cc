/*
 * Drives the timer manager with a headless host whose frames last 0.1 s and checks in which frame
 * callbacks fire. A timer counts either real time or scaled game time, chosen by the last argument
 * of ApplyTimer. Finished timers leave timerCaches, which several tests use to see that nothing is
 * left over. The manager is fetched after the world and host exist, so the order of the fixture's
 * members matters.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <vector>

#include "core/TimerManager.h"
#include "engine/base/Log.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace {

class TimerManagerTest : public ::testing::Test {
protected:
    engine::World world;
    engine::HeadlessHost host{world, 0.1};
    TimerManager* timers = TimerManager::Instance();
};

TEST_F(TimerManagerTest, ZeroDelayFiresInTheNextStepButNotWhenAppliedFromACallback) {
    std::vector<std::string> fired;
    timers->ApplyTimer(
        0,
        [&] {
            fired.push_back("outer");
            timers->ApplyTimer(
                0, [&] { fired.push_back("inner"); }, false);
        },
        false);
    host.frame();
    EXPECT_EQ(fired, (std::vector<std::string>{"outer"}));
    host.frame();
    EXPECT_EQ(fired, (std::vector<std::string>{"outer", "inner"}));
    host.runFrames(3);
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_TRUE(timers->timerCaches.empty());
}

TEST_F(TimerManagerTest, RealTimeCountsWhileTheGameIsFrozenAndGameTimeDoesNot) {
    int real = 0, game = 0;
    timers->ApplyTimer(
        0.25f, [&] { ++real; }, true);
    timers->ApplyTimer(
        0.25f, [&] { ++game; }, false);
    engine::Time::setTimeScale(0);
    host.runFrames(3);  // 0.3 s of real time
    EXPECT_EQ(real, 1);
    EXPECT_EQ(game, 0);
    engine::Time::setTimeScale(1);
    // The game timer gained nothing while frozen: two frames make 0.2 s, short of 0.25, and the
    // third makes 0.3.
    host.runFrames(2);
    EXPECT_EQ(game, 0);
    host.frame();
    EXPECT_EQ(game, 1);
    EXPECT_EQ(real, 1);
}

TEST_F(TimerManagerTest, ATimerJoinsWithTheWholeDeltaOfItsFirstFrame) {
    // 0.1 s frames: a 0.1 s delay fires in the first step, 0.15 s in the second.
    std::vector<int> firedAt;
    timers->ApplyTimer(
        0.1f, [&] { firedAt.push_back(1); }, false);
    timers->ApplyTimer(
        0.15f, [&] { firedAt.push_back(2); }, false);
    host.frame();
    EXPECT_EQ(firedAt, std::vector<int>{1});
    host.frame();
    EXPECT_EQ(firedAt, (std::vector<int>{1, 2}));
}

TEST_F(TimerManagerTest, TimersWithoutCallbackFinishAndIdentitiesStayUnique) {
    std::set<int> ids;
    for (int i = 0; i < 50; ++i) ids.insert(timers->ApplyTimer(0, nullptr, i % 2 == 0));
    EXPECT_EQ(ids.size(), 50u);
    host.frame();
    EXPECT_TRUE(timers->timerCaches.empty());
    // An identity is not handed out again even after its timer has finished.
    EXPECT_FALSE(ids.contains(timers->ApplyTimer(0, nullptr, true)));
}

TEST_F(TimerManagerTest, AThrowingCallbackEndsTheStepAndNothingFiresTwice) {
    engine::LogCapture log;
    // Echo is a global setting, so it is turned back on at the end.
    engine::Log::setEcho(false);
    int first = 0, second = 0, third = 0;
    timers->ApplyTimer(
        0, [&] { ++first; }, true);
    timers->ApplyTimer(
        0,
        [&] {
            ++second;
            throw std::runtime_error("boom");
        },
        true);
    timers->ApplyTimer(
        0, [&] { ++third; }, true);
    // Timers fire in the order they were applied. The throw leaves the third for the next step,
    // while the second, though it threw, does not run again.
    host.frame();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(third, 0);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "boom"));
    host.runFrames(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(third, 1);
    EXPECT_TRUE(timers->timerCaches.empty());
    engine::Log::setEcho(true);
}

TEST_F(TimerManagerTest, RealDeltaRestartsWhenTheManagerIsEnabledAgain) {
    int fired = 0;
    timers->setEnabled(false);
    host.runFrames(10);  // a second passes while disabled
    timers->ApplyTimer(
        0.5f, [&] { ++fired; }, true);
    timers->setEnabled(true);
    // Had the disabled second been counted, the 0.5 s timer would fire in this first frame. It
    // gains 0.1 s instead, and four more frames complete the 0.5 s.
    host.frame();
    EXPECT_EQ(fired, 0);
    host.runFrames(4);
    EXPECT_EQ(fired, 1);
}

}  // namespace
