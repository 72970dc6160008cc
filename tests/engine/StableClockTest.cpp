/*
 * Tests a clock that reads the wall time once, when it is installed, and from then on counts by a
 * monotonic source. The clock is static state shared by the process, so the fixture installs a
 * hand-driven source before each of its tests. The tests move the wall and monotonic times
 * separately and compare what the clock reports in UTC and in local time.
 */
#include <gtest/gtest.h>

#include "TestEnv.h"
#include "engine/time/StableClock.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::ManualClockSource;
using engine::StableClock;
using enginetest::ScopedTimeZone;

namespace {

class StableClockTest : public ::testing::Test {
protected:
    void SetUp() override { StableClock::install(source); }

    // Declared first so that UTC is in force before the source is built and is put back last.
    ScopedTimeZone zone{"UTC"};
    std::shared_ptr<ManualClockSource> source =
        std::make_shared<ManualClockSource>(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc), 1000.0);
};

}  // namespace

TEST_F(StableClockTest, FollowsTheMonotonicClockAndIgnoresDeviceClockChanges) {
    EXPECT_EQ(StableClock::utcNow(), DateTime(2024, 1, 1));
    source->advance(90.5);
    EXPECT_EQ(StableClock::utcNow(), DateTime(2024, 1, 1, 0, 1, 30).addSeconds(0.5));

    // The player sets the device a week ahead, then a year back: the clock keeps its own count.
    source->setWall(DateTime(2024, 1, 8, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(StableClock::utcNow(), DateTime(2024, 1, 1, 0, 1, 30).addSeconds(0.5));
    source->setWall(DateTime(2023, 1, 1, 0, 0, 0, DateTimeKind::Utc));
    // 90.5 + 29.5 = 120 seconds since the install, hence 00:02:00; neither wall change counts.
    source->advance(29.5);
    EXPECT_EQ(StableClock::utcNow(), DateTime(2024, 1, 1, 0, 2, 0));
    EXPECT_EQ(StableClock::now().kind(), DateTimeKind::Local);
    EXPECT_EQ(StableClock::utcNow().kind(), DateTimeKind::Utc);
}

TEST_F(StableClockTest, OffsetShiftsTheClockAndInstallStartsAgain) {
    EXPECT_EQ(StableClock::offsetSeconds(), 0.0);
    StableClock::setOffsetSeconds(3600);
    source->advance(60);
    EXPECT_EQ(StableClock::utcNow(), DateTime(2024, 1, 1, 1, 1, 0));
    // A new offset replaces the old one: 60 seconds elapsed minus 60 gives the start time again.
    StableClock::setOffsetSeconds(-60);
    EXPECT_EQ(StableClock::utcNow(), DateTime(2024, 1, 1));

    // A new start reads the source's wall clock again and forgets the offset.
    source->setWall(DateTime(2025, 6, 1, 0, 0, 0, DateTimeKind::Utc));
    StableClock::install(source);
    EXPECT_EQ(StableClock::offsetSeconds(), 0.0);
    EXPECT_EQ(StableClock::utcNow(), DateTime(2025, 6, 1));
}

TEST_F(StableClockTest, LocalStartTimeIsReadInTheProcessZone) {
    if (!ScopedTimeZone::available("Asia/Shanghai")) GTEST_SKIP() << "no zone data for Asia/Shanghai";
    ScopedTimeZone shanghai("Asia/Shanghai");
    // Shanghai is eight hours ahead of UTC, so 08:00 local is midnight UTC.
    source->setWall(DateTime(2024, 1, 1, 8, 0, 0, DateTimeKind::Local));
    StableClock::install(source);
    EXPECT_EQ(StableClock::utcNow(), DateTime(2024, 1, 1));
    EXPECT_EQ(StableClock::now(), DateTime(2024, 1, 1, 8, 0, 0));
}

TEST_F(StableClockTest, DaylightSavingChangeWhileRunningShowsAsOnTheWall) {
    if (!ScopedTimeZone::available("Europe/Berlin")) GTEST_SKIP() << "no zone data for Europe/Berlin";
    ScopedTimeZone berlin("Europe/Berlin");
    // 01:30 winter time, half an hour before the clocks go forward.
    source->setWall(DateTime(2024, 3, 31, 1, 30, 0, DateTimeKind::Local));
    StableClock::install(source);
    // 01:30 at UTC+1 is 00:30 UTC; an hour later it is 01:30 UTC, shown at UTC+2 as 03:30.
    source->advance(3600);
    // An hour later the wall shows 03:30 summer time, not 02:30 (an hour that does not exist that night).
    EXPECT_EQ(StableClock::now(), DateTime(2024, 3, 31, 3, 30, 0));
}

TEST(StableClockSystem, RunsOnTheSystemClocks) {
    // A null source puts the clock on the system's clocks, replacing the manual source of earlier
    // tests.
    StableClock::install(nullptr);
    engine::SystemClockSource system;
    const double first = system.monotonicSeconds();
    EXPECT_GE(system.monotonicSeconds(), first);
    EXPECT_EQ(system.wallNow().kind(), DateTimeKind::Local);
    // The two times are read at different moments, so a few seconds of difference are allowed.
    EXPECT_NEAR(StableClock::utcNow().secondsSince(DateTime::utcNow()), 0.0, 5.0);
}
