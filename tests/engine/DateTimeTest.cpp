/*
 * Tests a calendar type that counts ticks of a ten-millionth of a second from 0001-01-01, together
 * with its time spans, its zone conversions and its 64-bit stored form. The stored form keeps the
 * kind in the top two bits and the ticks below them; a local value is stored as its UTC moment, so
 * both writing and reading depend on the zone of the process. Tests that need a zone set it with
 * ScopedTimeZone before converting, and skip when the system has no data for it. LogCapture counts
 * the errors logged when a value is refused or clamped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <tuple>
#include <utility>
#include <vector>

#include "TestEnv.h"
#include "engine/base/Log.h"
#include "engine/time/DateTime.h"

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::LogCapture;
using engine::LogLevel;
using engine::TimeSpan;
using enginetest::ScopedTimeZone;

namespace {

constexpr int64_t Jan2024 = 638396640000000000;  // 2024-01-01 00:00
// Only the top bit is set, which marks a local value in the stored form; bit 62 marks UTC.
constexpr int64_t LocalBit = INT64_MIN;

// A macro, because GTEST_SKIP returns from the function it stands in and a helper would only leave
// itself. The zone must be a string literal, as it is joined to the message at compile time.
#define SKIP_WITHOUT_ZONE(zone) \
    if (!ScopedTimeZone::available(zone)) GTEST_SKIP() << "no zone data for " zone

}  // namespace

TEST(DateTime, KnownDatesHaveTheirTicksAndFields) {
    struct Case {
        int y, m, d, h, mi, s;
        int64_t ticks;
        DayOfWeek weekday;
        int dayOfYear;
    };
    // 1 March 1900 and 29 February 2000 are both day 60: 31 + 28 + 1 without a leap day, 31 + 29
    // with one. The last row is the start of the final second, 9999999 ticks before the last tick.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday, 1},
        {1970, 1, 1, 0, 0, 0, DateTime::UnixEpochTicks, DayOfWeek::Thursday, 1},
        {2024, 1, 1, 0, 0, 0, Jan2024, DayOfWeek::Monday, 1},
        {2000, 2, 29, 12, 30, 15, 630874242150000000, DayOfWeek::Tuesday, 60},
        {1900, 3, 1, 0, 0, 0, 599317056000000000, DayOfWeek::Thursday, 60},
        {2024, 12, 31, 23, 59, 59, 638712863990000000, DayOfWeek::Tuesday, 366},
        {9999, 12, 31, 23, 59, 59, DateTime::MaxTicks - 9999999, DayOfWeek::Friday, 365},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.y << "-" << c.m << "-" << c.d);
        const DateTime t(c.y, c.m, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.ticks(), c.ticks);
        EXPECT_EQ(t.kind(), DateTimeKind::Unspecified);
        EXPECT_EQ(t.year(), c.y);
        EXPECT_EQ(t.month(), c.m);
        EXPECT_EQ(t.day(), c.d);
        EXPECT_EQ(t.hour(), c.h);
        EXPECT_EQ(t.minute(), c.mi);
        EXPECT_EQ(t.second(), c.s);
        EXPECT_EQ(t.dayOfWeek(), c.weekday);
        EXPECT_EQ(t.dayOfYear(), c.dayOfYear);
        EXPECT_EQ(t.date().ticks(), DateTime(c.y, c.m, c.d).ticks());
    }
}

TEST(DateTime, EveryDayOfTheCalendarFollowsTheDayBefore) {
    // Walking day by day from 0001-01-01 to 9999-12-31, the fields must step as a calendar does.
    DateTime day;
    // The first weekday and the month lengths come from DateTime itself; the other expected fields
    // are counted here.
    int weekday = static_cast<int>(day.dayOfWeek());
    int expectedYear = 1, expectedMonth = 1, expectedDay = 1, expectedDayOfYear = 1;
    // 9999 years of 365 days plus 2424 leap days make 3652059. The checks are ASSERTs so that one
    // wrong day stops the walk instead of failing again on the days after it.
    for (int64_t n = 0; n < 3652059; ++n) {
        const DateTime t(n * TimeSpan::TicksPerDay);
        ASSERT_EQ(t.year(), expectedYear) << n;
        ASSERT_EQ(t.month(), expectedMonth) << n;
        ASSERT_EQ(t.day(), expectedDay) << n;
        ASSERT_EQ(t.dayOfYear(), expectedDayOfYear) << n;
        ASSERT_EQ(static_cast<int>(t.dayOfWeek()), weekday) << n;
        weekday = (weekday + 1) % 7;
        // Counted up before the year can roll over, so that the reset to 1 below stands for 1
        // January.
        ++expectedDayOfYear;
        if (++expectedDay > DateTime::daysInMonth(expectedYear, expectedMonth)) {
            expectedDay = 1;
            if (++expectedMonth > 12) {
                expectedMonth = 1;
                ++expectedYear;
                expectedDayOfYear = 1;
            }
        }
    }
    // The counters have stepped once past 9999-12-31, which shows that the loop covered the
    // calendar exactly.
    EXPECT_EQ(expectedYear, 10000);
}

TEST(DateTime, DatesThatDoNotExistAreRefused) {
    struct Case {
        int y, m, d, h, mi, s;
    };
    // 1900 is divisible by 100 but not by 400, so it has no 29 February. Hour 24 and second 60 are
    // refused as well.
    const Case cases[] = {
        {2023, 2, 29, 0, 0, 0}, {2024, 2, 30, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {0, 1, 1, 0, 0, 0},
        {10000, 1, 1, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},  {2024, 4, 31, 0, 0, 0},
        {2024, 1, 0, 0, 0, 0},  {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60},
        {2024, 1, 1, -1, 0, 0}, {-5, 1, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.y << "-" << c.m << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s);
        EXPECT_FALSE(DateTime::tryCreate(c.y, c.m, c.d, c.h, c.mi, c.s).has_value());
        // Created inside the loop and after tryCreate, so the count covers this one constructor
        // call. A constructor cannot return an empty result; it logs one error and falls back to
        // tick 0.
        LogCapture capture;
        EXPECT_EQ(DateTime(c.y, c.m, c.d, c.h, c.mi, c.s).ticks(), 0);
        EXPECT_EQ(capture.count(LogLevel::Error), 1);
    }
    EXPECT_TRUE(DateTime::tryCreate(2000, 2, 29).has_value());
}

TEST(DateTime, ArithmeticAndDifferences) {
    const DateTime start(2023, 12, 31, 23, 59, 30, DateTimeKind::Utc);
    // 23:59:30 plus 45.25 s passes midnight and the year's end, giving 00:00:15.250 on 1 January
    // 2024. The kind is carried along.
    const DateTime later = start.addSeconds(45.25);
    EXPECT_EQ(later.year(), 2024);
    EXPECT_EQ(later.minute(), 0);
    EXPECT_EQ(later.second(), 15);
    EXPECT_EQ(later.millisecond(), 250);
    EXPECT_EQ(later.kind(), DateTimeKind::Utc);
    EXPECT_DOUBLE_EQ(later.secondsSince(start), 45.25);
    EXPECT_DOUBLE_EQ((start - later).totalSeconds(), -45.25);

    const TimeSpan span = start.addDays(2).addHours(3).addMinutes(4).addSeconds(5) - start;
    // These are the parts of the span, not totals: hours() is 3, although the span is more than 51
    // hours long.
    EXPECT_EQ(span.days(), 2);
    EXPECT_EQ(span.hours(), 3);
    EXPECT_EQ(span.minutes(), 4);
    EXPECT_EQ(span.seconds(), 5);
    EXPECT_EQ((start + span) - span, start);
    EXPECT_EQ(DateTime(2024, 2, 28).addDays(1).day(), 29);
    EXPECT_EQ(DateTime(2023, 2, 28).addDays(1).month(), 3);
    EXPECT_EQ(start.addTicks(1).ticks(), start.ticks() + 1);
    EXPECT_LT(start, later);
    // Comparison is by the moment's ticks, not the kind.
    EXPECT_EQ(DateTime(Jan2024, DateTimeKind::Utc), DateTime(Jan2024, DateTimeKind::Local));
}

TEST(DateTime, LeavingTheCalendarClampsAndLogs) {
    LogCapture capture;
    EXPECT_EQ(DateTime(9999, 12, 31).addDays(2).ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime(1, 1, 1).addSeconds(-1).ticks(), 0);
    // The plain sum would overflow 64 bits, so the limit has to be applied without forming it
    // first.
    EXPECT_EQ(DateTime(Jan2024).addTicks(INT64_MAX).ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime(Jan2024).addTicks(INT64_MIN).ticks(), 0);
    EXPECT_EQ(DateTime(Jan2024).addSeconds(1e300).ticks(), DateTime::MaxTicks);
    EXPECT_EQ(DateTime(Jan2024).addSeconds(-1e300).ticks(), 0);
    EXPECT_EQ(DateTime(-1).ticks(), 0);
    EXPECT_EQ(DateTime(DateTime::MaxTicks + 1).ticks(), DateTime::MaxTicks);
    // One error for each of the eight clamped results above, whether from adding or from the
    // constructor. The NaN case comes after the count and leaves the moment unchanged.
    EXPECT_EQ(capture.count(LogLevel::Error), 8);
    EXPECT_EQ(DateTime(Jan2024).addSeconds(std::nan("")).ticks(), Jan2024);
}

TEST(DateTime, BinaryFormOfUtcAndUnspecified) {
    const DateTime utc(Jan2024, DateTimeKind::Utc);
    // UTC sets bit 62, while an unspecified kind sets no bit and is stored as its bare ticks. The
    // largest tick count, about 3.16e18, stays below bit 62 at about 4.61e18, so the two never
    // overlap.
    EXPECT_EQ(utc.toBinary(), Jan2024 | (int64_t{1} << 62));
    EXPECT_EQ(DateTime(Jan2024).toBinary(), Jan2024);
    for (const DateTime& t : {utc, DateTime(Jan2024), DateTime(DateTime::MaxTicks, DateTimeKind::Utc)}) {
        const auto back = DateTime::fromBinary(t.toBinary());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->ticks(), t.ticks());
        EXPECT_EQ(back->kind(), t.kind());
    }
}

TEST(DateTime, LocalMidnightInUtcZoneSerialisesToTheKnownValue) {
    ScopedTimeZone zone("UTC");
    const DateTime local(2024, 1, 1, 0, 0, 0, DateTimeKind::Local);
    // The top bit counts as -9223372036854775808; adding the ticks 638396640000000000 gives this
    // value. The zone is UTC, so local and stored ticks agree.
    EXPECT_EQ(local.toBinary(), -8584975396854775808);
    const auto back = DateTime::fromBinary(-8584975396854775808);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->ticks(), Jan2024);
    EXPECT_EQ(back->kind(), DateTimeKind::Local);
}

TEST(DateTime, LocalValuesStoreTheirUtcMomentAndReadBackInAnyZone) {
    SKIP_WITHOUT_ZONE("Asia/Shanghai");
    // Declared outside the block so that the value written under Shanghai time can be read again
    // under UTC.
    int64_t stored = 0;
    {
        ScopedTimeZone zone("Asia/Shanghai");
        const DateTime local(2024, 1, 1, 8, 0, 0, DateTimeKind::Local);
        stored = local.toBinary();
        // 08:00 in Shanghai is midnight UTC: the same stored value as midnight in the UTC zone.
        EXPECT_EQ(stored, -8584975396854775808);
        const auto back = DateTime::fromBinary(stored);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->ticks(), local.ticks());
        EXPECT_EQ(back->kind(), DateTimeKind::Local);
        EXPECT_EQ(local.toUniversalTime().ticks(), Jan2024);
        EXPECT_EQ(local.toUniversalTime().kind(), DateTimeKind::Utc);
        EXPECT_EQ(DateTime(Jan2024, DateTimeKind::Utc).toLocalTime().hour(), 8);
    }
    ScopedTimeZone zone("UTC");
    const auto elsewhere = DateTime::fromBinary(stored);
    ASSERT_TRUE(elsewhere.has_value());
    // The same moment reads as 00:00 here and as 08:00 in Shanghai: the clock time follows the
    // reader's zone.
    EXPECT_EQ(elsewhere->ticks(), Jan2024);
}

// One second asked for again and again, the zone changing between: each answer is the zone's.
TEST(DateTime, TheSameSecondFollowsEveryChangeOfZone) {
    SKIP_WITHOUT_ZONE("Asia/Shanghai");
    SKIP_WITHOUT_ZONE("Europe/Berlin");
    const DateTime moment(Jan2024 + 1234567, DateTimeKind::Utc);
    // UTC and Shanghai both come back after another zone, so an offset remembered from an earlier
    // zone would show as a wrong hour.
    for (const auto& [zone, hour] : {std::pair{"UTC", 0}, std::pair{"Asia/Shanghai", 8}, std::pair{"UTC", 0},
                                     std::pair{"Europe/Berlin", 1}, std::pair{"Asia/Shanghai", 8}}) {
        ScopedTimeZone scoped(zone);
        EXPECT_EQ(moment.toLocalTime().hour(), hour) << zone;
        // Asked a second time because this read can be answered from a remembered offset.
        EXPECT_EQ(moment.toLocalTime().hour(), hour) << zone;
    }
}

// The offsets of the seconds asked last are kept: many moments read in turn, summer and winter mixed,
// more of them than are kept, each read their own offset, and again after the zone changes.
TEST(DateTime, ManySecondsReadInTurnKeepTheirOwnOffsetsAcrossAChangeOfZone) {
    SKIP_WITHOUT_ZONE("Asia/Shanghai");
    SKIP_WITHOUT_ZONE("Europe/Berlin");
    std::vector<DateTime> moments;
    // Even entries fall in January and odd ones in July, so neighbours need different offsets
    // wherever there is summer time.
    for (int i = 0; i < 12; ++i)
        moments.emplace_back(2024, i % 2 ? 7 : 1, 10 + i, 12, i, i, DateTimeKind::Utc);
    // The expected hours are for 12:xx UTC: Berlin adds one hour in winter and two in summer,
    // Shanghai eight all year.
    for (const auto& [zone, winter, summer] :
         {std::tuple{"Europe/Berlin", 13, 14}, std::tuple{"Asia/Shanghai", 20, 20}, std::tuple{"UTC", 12, 12},
          std::tuple{"Europe/Berlin", 13, 14}}) {
        ScopedTimeZone scoped(zone);
        // The later rounds ask for seconds already seen, after the other moments have had their
        // turn.
        for (int round = 0; round < 3; ++round)
            for (std::size_t i = 0; i < moments.size(); ++i) {
                const DateTime local = moments[i].toLocalTime();
                EXPECT_EQ(local.hour(), i % 2 ? summer : winter) << zone << " " << i;
                // A stored local moment reads back to the same time.
                const auto back = DateTime::fromBinary(local.toBinary());
                ASSERT_TRUE(back.has_value());
                EXPECT_EQ(back->ticks(), local.ticks()) << zone << " " << i;
            }
    }
}

TEST(DateTime, LocalTimeAtTheStartOfTheCalendarWrapsAndComesBack) {
    SKIP_WITHOUT_ZONE("Asia/Shanghai");
    ScopedTimeZone zone("Asia/Shanghai");
    // Its UTC moment falls before 0001-01-01; the binary form keeps it, reading gives the value back.
    const DateTime first(0, DateTimeKind::Local);
    // Eight hours before tick 0 is negative, so it wraps around within the 62 tick bits. Reading
    // adds the eight hours again and arrives at 0.
    const int64_t stored = first.toBinary();
    EXPECT_LT(stored, 0);
    const auto back = DateTime::fromBinary(stored);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->ticks(), 0);
    // The last moment of the calendar, stored as UTC, would read as local time after 9999-12-31.
    EXPECT_FALSE(DateTime::fromBinary(LocalBit | DateTime::MaxTicks).has_value());
}

TEST(DateTime, DaylightSavingChangesGoThroughTheZoneRules) {
    SKIP_WITHOUT_ZONE("Europe/Berlin");
    ScopedTimeZone zone("Europe/Berlin");
    // Noon in Berlin is 11:00 UTC in January and 10:00 UTC in July, so the offset has to come from
    // the date itself and not from today's.
    EXPECT_EQ(DateTime(2024, 1, 15, 12, 0, 0, DateTimeKind::Local).toUniversalTime().hour(), 11);
    EXPECT_EQ(DateTime(2024, 7, 15, 12, 0, 0, DateTimeKind::Local).toUniversalTime().hour(), 10);
    // 01:30 UTC on the spring change is 03:30 summer time (02:xx never happens that night).
    EXPECT_EQ(DateTime(2024, 3, 31, 1, 30, 0, DateTimeKind::Utc).toLocalTime().hour(), 3);
    EXPECT_EQ(DateTime(2024, 3, 31, 0, 30, 0, DateTimeKind::Utc).toLocalTime().hour(), 1);
    // 01:30 on the autumn change night is still summer time, though 01:30 UTC is already past the change.
    EXPECT_EQ(DateTime(2024, 10, 27, 1, 30, 0, DateTimeKind::Local).toUniversalTime(),
              DateTime(2024, 10, 26, 23, 30, 0));
    // 02:30 on the autumn change happens twice; it reads as the later, standard-time one.
    EXPECT_EQ(DateTime(2024, 10, 27, 2, 30, 0, DateTimeKind::Local).toUniversalTime().hour(), 1);
    // Stored as 10:00 UTC and read back as 12:00, so writing and reading must both use the summer
    // offset.
    const DateTime summer(2024, 7, 15, 12, 0, 0, DateTimeKind::Local);
    const auto back = DateTime::fromBinary(summer.toBinary());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->ticks(), summer.ticks());
}

TEST(DateTime, DamagedBinaryValuesAreRefused) {
    // The last row depends on this zone: with Shanghai's eight hours added, one tick before the
    // calendar would land inside it.
    ScopedTimeZone zone("UTC");
    const int64_t utcBit = int64_t{1} << 62;
    const int64_t damaged[] = {
        DateTime::MaxTicks + 1,
        utcBit | (DateTime::MaxTicks + 1),
        utcBit | 0x3FFFFFFFFFFFFFFF,
        0x3FFFFFFFFFFFFFFF,
        LocalBit | 0x3000000000000000,
        LocalBit | (DateTime::MaxTicks + TimeSpan::TicksPerDay + 1),
        LocalBit | (0x4000000000000000 - 1),  // one tick before 0001-01-01 UTC, and UTC is local here
    };
    for (const int64_t data : damaged) EXPECT_FALSE(DateTime::fromBinary(data).has_value()) << data;
    // Both kind bits together still mean local time.
    const auto both = DateTime::fromBinary(LocalBit | utcBit | Jan2024);
    ASSERT_TRUE(both.has_value());
    EXPECT_EQ(both->kind(), DateTimeKind::Local);
    EXPECT_EQ(both->ticks(), Jan2024);
}

TEST(DateTime, NowReadsTheSystemClockInTheProcessZone) {
    SKIP_WITHOUT_ZONE("Asia/Shanghai");
    ScopedTimeZone zone("Asia/Shanghai");
    // UTC is read first, so the local reading is the later one and the difference at the end is
    // eight hours plus the moment between the calls.
    const DateTime utc = DateTime::utcNow();
    const DateTime local = DateTime::now();
    EXPECT_EQ(utc.kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.kind(), DateTimeKind::Local);
    // The C library's clock serves as an independent reference; five seconds leave room for a slow
    // run.
    const double fromC = static_cast<double>(std::time(nullptr));
    EXPECT_NEAR(utc.secondsSince(DateTime(DateTime::UnixEpochTicks)), fromC, 5.0);
    // secondsSince subtracts plain ticks whatever the kinds, so two readings of nearly the same
    // moment differ by the zone offset of 28800 s.
    EXPECT_NEAR(local.secondsSince(utc), 8 * 3600.0, 5.0);
}

TEST(TimeSpan, FromSecondsRoundsToTicksAndSaturates) {
    EXPECT_EQ(TimeSpan::fromSeconds(1.5).ticks, 15'000'000);
    // This is 1.6 ticks, which rounds to 2 where cutting off would give 1. The negative value
    // mirrors it.
    EXPECT_EQ(TimeSpan::fromSeconds(0.00000016).ticks, 2);
    EXPECT_EQ(TimeSpan::fromSeconds(-0.00000016).ticks, -2);
    EXPECT_EQ(TimeSpan::fromSeconds(1e300).ticks, INT64_MAX);
    EXPECT_EQ(TimeSpan::fromSeconds(-1e300).ticks, INT64_MIN);
    EXPECT_EQ(TimeSpan::fromSeconds(std::nan("")).ticks, 0);
    // The positive counterpart of INT64_MIN does not fit in 64 bits, so the negation stops at
    // INT64_MAX.
    EXPECT_EQ((-TimeSpan(INT64_MIN)).ticks, INT64_MAX);
    EXPECT_DOUBLE_EQ(TimeSpan(TimeSpan::TicksPerDay * 3 / 2).totalDays(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(TimeSpan::TicksPerHour).totalMinutes(), 60.0);
}

TEST(DateTime, FileStampsPadEveryFieldSoTheySortByTime) {
    EXPECT_EQ(DateTime(2024, 3, 5, 7, 8, 9).toFileStamp(), "20240305-070809");
    // The fraction is cut off, not rounded; rounding up would move the stamp into the next year.
    EXPECT_EQ(DateTime(2024, 12, 31, 23, 59, 59).addSeconds(0.9).toFileStamp(), "20241231-235959");
    EXPECT_EQ(DateTime(1, 1, 1).toFileStamp(), "00010101-000000");
    // Compared as text: without the leading zero, month 9 would sort after month 10.
    EXPECT_LT(DateTime(2024, 9, 30, 23, 0, 0).toFileStamp(), DateTime(2024, 10, 1).toFileStamp());
}
