#include <gtest/gtest.h>

#include "core/clocks/ClockFixture.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace {

// 0.2 money a second per buy level: with buy level 3 (the fixture's last), 0.6 money a second.
constexpr const char* kEarner = R"(,"maxPassedSceneLevel":23,"buyLevel":3)";

class OfflineEarningsTest : public ClockFixture {
protected:
    // Leaves the game (paused) for `seconds`, comes back, and lets the earnings be worked out.
    double awayFor(double seconds) {
        run->harness->world().applicationPause(true);
        run->harness->deviceClock().advance(seconds);
        run->harness->world().applicationPause(false);
        run->harness->seconds(0.6);
        return game().GetOfflineMoney();
    }
    int panelsAsked() const { return logged("Can't Find UI by Name = UI_OffLine", engine::LogLevel::Error); }
};

TEST_F(OfflineEarningsTest, TimeAwayIsPaidUpToEightHoursFromStageLevelTwentyThree) {
    writePlayer(kEarner);
    start();
    struct Case {
        double away, paid;
    };
    for (const auto& c : {Case{600, 360}, Case{8 * 3600, 17280}, Case{3 * 86400, 17280}, Case{99, 59.4}}) {
        EXPECT_NEAR(awayFor(c.away), c.paid, 1) << c.away;
        game().SetGainOfflineMoney();  // collected
    }
    // The amounts above 100 asked for the panel, which these resources lack: reported once.
    EXPECT_EQ(panelsAsked(), 1);
    EXPECT_TRUE(game().isShowOffline());
}

TEST_F(OfflineEarningsTest, BelowStageLevelTwentyThreeOrWithADamagedStampNothingIsPaid) {
    writePlayer(R"(,"maxPassedSceneLevel":22,"buyLevel":3)");
    start();
    EXPECT_EQ(awayFor(3600), 0);
    player().maxPassedSceneLevel = 23;
    player().lastOfflineTime = "not a time";
    EXPECT_EQ(game().CalculateOfflineMoney(), 0);
    player().lastOfflineTime = "";
    EXPECT_EQ(game().CalculateOfflineMoney(), 0);
}

TEST_F(OfflineEarningsTest, AGameKilledAfterCollectingIsNotPaidAgainForTheSameTime) {
    writePlayer(kEarner);
    start();
    run->harness->world().applicationPause(true);  // stamps the moment and saves
    const engine::DateTime left = engine::StableClock::now();
    run.reset();

    // Ten minutes later: the earnings are offered at the main screen's start, and collected.
    run = std::make_unique<SpineGame>(folder.path(), "economy");
    moveClockTo(left.toUniversalTime().addHours(8).addSeconds(600));
    ASSERT_TRUE(run->bootUntilTop<UI_Main>());
    run->harness->frames(2);
    EXPECT_NEAR(game().GetOfflineMoney(), 360, 3);
    EXPECT_FALSE(game().isShowOffline());
    game().SetGainOfflineMoney();
    const engine::DateTime collected = engine::StableClock::now();
    run.reset();  // killed: no pause, no quit

    // A minute later the game only counts the minute.
    run = std::make_unique<SpineGame>(folder.path(), "economy");
    moveClockTo(collected.toUniversalTime().addHours(8).addSeconds(60));
    ASSERT_TRUE(run->bootUntilTop<UI_Main>());
    run->harness->frames(2);
    EXPECT_NEAR(game().GetOfflineMoney(), 36, 3);
    EXPECT_TRUE(game().isShowOffline());  // too small to offer: settled at once
}

TEST_F(OfflineEarningsTest, AFlyEffectThatCannotBeShownStillCountsItsReward) {
    start();
    engine::World& world = run->harness->world();
    engine::SceneObject& target = world.createObject("Counter", world.find("UI"));
    int counted = 0;
    game().ShowCoinAddEffect(
        {}, nullptr, world.find("UI"), [&counted] { ++counted; }, true, 10);
    EXPECT_EQ(counted, 1);

    // Without the interface camera.
    world.find("UICamera")->setActive(false);
    world.destroy(world.find("UICamera"));
    run->harness->frames(1);
    game().ShowSteelAddEffect(
        {}, &target, world.find("UI"), [&counted] { ++counted; }, 10);
    EXPECT_EQ(counted, 2);
}

TEST_F(OfflineEarningsTest, AFlyEffectCountsItsRewardOnceWhenTheLastIconHasArrivedOrItsTargetWent) {
    start();
    engine::World& world = run->harness->world();
    engine::SceneObject* ui = world.find("UI");
    engine::SceneObject& target = world.createObject("Counter", ui);
    int counted = 0;
    // No icon at all: the reward counts at the sequence's first step.
    game().ShowCoinAddEffect(
        {}, &target, ui, [&counted] { ++counted; }, false, 0);
    EXPECT_EQ(counted, 0);
    run->harness->frames(2);
    EXPECT_EQ(counted, 1);

    // Ten icons fly for at most 1.8 s of real time, also while the game time stands still.
    run->harness->world().clock().setTimeScale(0);
    game().ShowCoinAddEffect(
        {}, &target, ui, [&counted] { ++counted; }, false, 10);
    EXPECT_NE(world.find("UI/CoinEffect"), nullptr);
    run->harness->seconds(0.3);
    EXPECT_EQ(counted, 1);
    run->harness->seconds(1.6);
    EXPECT_EQ(counted, 2);
    run->harness->frames(1);
    EXPECT_EQ(world.find("UI/CoinEffect"), nullptr);  // every icon is gone with its arrival
    run->harness->world().clock().setTimeScale(1);

    // The target goes while the icons fly: the reward still counts, once.
    engine::SceneObject& doomed = world.createObject("Doomed", ui);
    game().ShowCoinAddEffect(
        {}, &doomed, ui, [&counted] { ++counted; }, false, 10);
    run->harness->frames(5);
    world.destroy(&doomed);
    run->harness->frames(1);
    EXPECT_EQ(counted, 3);
    run->harness->seconds(3);
    EXPECT_EQ(counted, 3);
}

}  // namespace
