#include <gtest/gtest.h>

#include "core/StoredMoment.h"
#include "core/clocks/ClockFixture.h"
#include "screens/popups/UI_AdPop.h"
#include "screens/shop/TreasureData.h"

namespace {

using ADType = UI_AdPop::ADType;

class TimedBoostsTest : public ClockFixture {
protected:
    void SetUp() override { start(utc8(2026, 6, 1, 12)); }

    std::shared_ptr<TreasureData> box(TreasureData::AwardType kind, float interval, int adCount = 0) {
        auto made = std::make_shared<TreasureData>();
        made->boxId = static_cast<int>(config().TreasureDatas.size());
        made->awardMethod = kind;
        made->intervalTime = interval;
        made->adCount = adCount;
        config().TreasureDatas.push_back(made);
        return made;
    }
};

TEST_F(TimedBoostsTest, ABoostNeverStartedHasNoTimeLeft) {
    EXPECT_EQ(game().GetAutoMergeRestTime(), 0);
    EXPECT_EQ(game().GetDoubleAttackRestTime(), 0);
    EXPECT_EQ(game().GetDoubleBonusRestTime(), 0);
    EXPECT_EQ(game().GetStoryShowRestTime(), 0);
    EXPECT_EQ(game().GetGainAcuRestTime(), 0);
}

TEST_F(TimedBoostsTest,
       BoostsCooldownsAndBoxTimersRunOnTheStableClockAcrossAPauseADeviceClockChangeAndARestart) {
    game().SyncAutoMerge();
    game().SyncDoubleAttack();
    game().SyncDoubleBonus();
    player().storyShowCount = 2;
    game().SyncStoryShow();  // its cooldown starts
    box(TreasureData::AwardType::WATCHAD, 1600);
    player().ADIntervalTime[0] = StoredMoment::Now();  // the box was opened by an advert
    EXPECT_EQ(player().cacheDoubleAttackDuration, config().doubleAttackDuration);
    run->harness->seconds(100);
    EXPECT_NEAR(game().GetDoubleAttackRestTime(), 3500, 0.1);
    EXPECT_NEAR(game().GetAutoMergeRestTime(), 3500, 0.1);
    EXPECT_NEAR(game().GetStoryShowRestTime(), 1700, 0.1);

    // The player moves the device clock a day on: nothing is gained.
    auto& clock = run->harness->deviceClock();
    clock.setWall(clock.wallNow().addDays(1));
    run->harness->seconds(1.1);  // a box upkeep runs
    EXPECT_NEAR(game().GetDoubleBonusRestTime(), 3498.9, 0.1);
    EXPECT_NEAR(game().GetStoryShowRestTime(), 1698.9, 0.1);
    EXPECT_NE(player().ADIntervalTime[0], "0");

    // A pause does not stop the time: the boost ran on while the game was away.
    run->harness->world().applicationPause(true);
    clock.advance(400);
    run->harness->world().applicationPause(false);
    run->harness->frames(1);
    EXPECT_NEAR(game().GetDoubleAttackRestTime(), 3098.9, 0.1);
    EXPECT_NEAR(game().GetStoryShowRestTime(), 1298.9, 0.1);

    // Closed and opened again 1000 s later, the same day: the saved moments still count.
    const engine::DateTime left = engine::StableClock::now();
    run->harness->world().applicationQuit();
    run.reset();
    run = std::make_unique<SpineGame>(folder.path(), "economy");
    moveClockTo(left.toUniversalTime().addHours(8).addSeconds(1000));
    ASSERT_TRUE(run->bootUntilTop<UI_Main>());
    EXPECT_NEAR(game().GetDoubleAttackRestTime(), 2098.9, 2);
    EXPECT_NEAR(game().GetAutoMergeRestTime(), 2098.9, 2);
    EXPECT_NEAR(game().GetStoryShowRestTime(), 298.9, 2);
    box(TreasureData::AwardType::WATCHAD, 1600);  // the fixture ships no boxes: the same one again
    game().ResetBox(false);
    EXPECT_NE(player().ADIntervalTime[0], "0");  // 1501 s of its 1600
    run->harness->seconds(100);
    EXPECT_EQ(player().ADIntervalTime[0], "0");  // freed by the upkeep

    run->harness->seconds(2100);
    EXPECT_EQ(game().GetDoubleAttackRestTime(), 0);
    EXPECT_EQ(game().GetStoryShowRestTime(), 0);
    game().ResetBox(false);
    EXPECT_EQ(player().cacheDoubleAttackDuration, 0);  // a boost run out forgets its length
    EXPECT_EQ(player().cacheDoubleBonusDuration, 0);
}

TEST_F(TimedBoostsTest, AStoryViewingStartsItsCooldownUnlessItWasTheLastOfTheDay) {
    player().storyShowCount = 2;
    game().SyncStoryShow();
    EXPECT_EQ(player().storyShowCount, 1);
    EXPECT_NEAR(game().GetStoryShowRestTime(), static_cast<float>(config().storyShowIntervalTime), 0.1);
    const std::string started = player().lastStoryShowTime;
    run->harness->seconds(10);
    game().SyncStoryShow();
    EXPECT_EQ(player().storyShowCount, 0);
    EXPECT_EQ(player().lastStoryShowTime, started);
}

TEST_F(TimedBoostsTest, TheMainScreenCountsItsAdvertsPerOfferAndSavesForAnyValue) {
    game().SyncMainAdCount(ADType::DOUBLEATTACK);
    game().SyncMainAdCount(ADType::DOUBLEATTACK);
    game().SyncMainAdCount(ADType::RESETSTORY);
    EXPECT_EQ(game().GetMainAdCount(ADType::DOUBLEATTACK), 2);
    EXPECT_EQ(game().GetMainAdCount(ADType::DOUBLEBOUNS), 0);
    EXPECT_EQ(game().GetMainAdCount(ADType::RESETSTORY), 1);
    const auto other = static_cast<ADType>(7);
    std::filesystem::remove(folder / "Save" / "playerData.json");
    game().SyncMainAdCount(other);
    EXPECT_EQ(game().GetMainAdCount(other), 0);
    EXPECT_EQ(game().GetMainAdCount(ADType::DOUBLEATTACK), 2);
    SaveDataMgr::Instance()->WaitForWrites();
    EXPECT_TRUE(engine::Files::exists(folder / "Save" / "playerData.json"));

    game().ResetBox(true);
    for (const auto type : {ADType::DOUBLEATTACK, ADType::DOUBLEBOUNS, ADType::RESETSTORY})
        EXPECT_EQ(game().GetMainAdCount(type), 0);
}

TEST_F(TimedBoostsTest, AdvertBoxesWaitTheirIntervalAndANewDayFreesThem) {
    box(TreasureData::AwardType::WATCHAD, 30);
    box(TreasureData::AwardType::WATCHTHENCOST, 60, 3);
    box(TreasureData::AwardType::WATCHTHENCOST, 60, 5);
    box(TreasureData::AwardType::COSTGEM, 0);
    // A fresh record: the first watch-then-cost box starts in its coin phase, the second finds the
    // shared flag set and starts free.
    player().ADIntervalTime = {"0", "0", "0", "0"};
    player().BoxAdCount = {0, 0, 0, 0};
    player().hasLoadWatchThenCostAD = false;
    game().ResetBox(false);
    EXPECT_EQ(player().BoxAdCount, (std::vector<int>{0, 3, 0, 0}));
    EXPECT_NE(player().ADIntervalTime[1], "0");
    EXPECT_EQ(player().ADIntervalTime[2], "0");

    player().ADIntervalTime[0] = StoredMoment::Now();  // opened by advert
    player().BoxAdCount[0] = 1;
    run->harness->seconds(10);
    game().ResetBox(false);
    EXPECT_NE(player().ADIntervalTime[0], "0");
    run->harness->seconds(20.5);
    game().ResetBox(false);
    EXPECT_EQ(player().ADIntervalTime[0], "0");
    EXPECT_EQ(player().BoxAdCount[0], 1);  // the day's count stays

    run->harness->seconds(30);
    game().ResetBox(false);
    EXPECT_EQ(player().BoxAdCount[1], 0);  // its adverts are free again
    EXPECT_EQ(player().ADIntervalTime[1], "0");

    player().ADIntervalTime[0] = StoredMoment::Now();
    game().ResetBox(true);
    EXPECT_EQ(player().ADIntervalTime[0], "0");
    EXPECT_EQ(player().BoxAdCount[0], 0);
}

TEST_F(TimedBoostsTest, TheBoxUpkeepRunsOnceASecond) {
    auto timer = box(TreasureData::AwardType::WATCHAD, 0);
    // Frames up to an upkeep: the box opened now is freed by the next one.
    player().ADIntervalTime[0] = StoredMoment::Now();
    for (int i = 0; i < 120 && player().ADIntervalTime[0] != "0"; ++i) run->harness->frames(1);
    ASSERT_EQ(player().ADIntervalTime[0], "0");

    timer->intervalTime = 0.3f;
    player().ADIntervalTime[0] = StoredMoment::Now();
    run->harness->seconds(0.6);  // the interval is over, but the next upkeep has not come
    EXPECT_NE(player().ADIntervalTime[0], "0");
    run->harness->seconds(0.5);
    EXPECT_EQ(player().ADIntervalTime[0], "0");
}

TEST_F(TimedBoostsTest, ADamagedStoredMomentCountsAsNeverWithAWarning) {
    player().lastDoubleAttackTime = "yesterday";
    EXPECT_EQ(game().GetDoubleAttackRestTime(), 0);
    EXPECT_EQ(logged("lastDoubleAttackTime", engine::LogLevel::Warning), 1);
}

TEST_F(TimedBoostsTest, MeditationGathersAcupointPowerOnceItsTimeIsUp) {
    config().AcuPowerPerSecond = 0.5;
    config().GainAcuOnceDuration = 3600;
    config().GainAcuFasterTime = 1800;
    config().DaylyGainAcuCount = 2;
    EXPECT_EQ(game().EndGainAcupower(false), 0);  // none running

    ASSERT_TRUE(game().SyncGainAcuPower());
    run->harness->seconds(600);
    EXPECT_NEAR(game().GetGainAcuRestTime(), 3000, 0.1);
    game().FasterGainAcuPower();
    game().FasterGainAcuPower();
    EXPECT_EQ(game().GetGainAcuRestTime(), 0);  // two speed-ups of 1800 s on 3600 s

    config().GainAcuOnceDuration = 5;
    EXPECT_EQ(game().EndGainAcupower(false), 2);  // 2.5 to the even neighbour
    EXPECT_EQ(addition().acuPower, 2);
    EXPECT_EQ(addition().gainAcuFasterCount, 0);
    EXPECT_FALSE(addition().inGainAcuPower);

    ASSERT_TRUE(game().SyncGainAcuPower());
    EXPECT_EQ(game().EndGainAcupower(true), 5);
    EXPECT_EQ(addition().acuPower, 7);
    EXPECT_FALSE(game().SyncGainAcuPower());  // today's two are used
    EXPECT_EQ(addition().gainAcuPowerCount, 2);
}

}  // namespace
