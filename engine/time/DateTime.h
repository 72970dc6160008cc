// A calendar time: ticks of 100 ns since 0001-01-01 00:00 (proleptic Gregorian), and whether it is UTC,
// local time in the process time zone, or unspecified. Saves keep it in its signed 64-bit binary form:
//
//     int64_t stored = engine::DateTime::now().toBinary();
//     std::optional<engine::DateTime> back = engine::DateTime::fromBinary(stored);   // empty if damaged
//
// Arithmetic that would leave 0001-01-01 .. 9999-12-31 is logged and clamped to the range; nothing here
// throws. Comparison looks at the ticks only, whatever the kind.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/time/TimeSpan.h"

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr int64_t MinTicks = 0;
    static constexpr int64_t MaxTicks = 3155378975999999999;       // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621355968000000000;  // 1970-01-01 00:00

    constexpr DateTime() = default;
    // Ticks outside MinTicks..MaxTicks are logged and clamped.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // A date that does not exist (month 13, 30 February, hour 24 ...) is logged and gives 0001-01-01.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    // The same, for values read from outside: nothing when the date does not exist.
    static std::optional<DateTime> tryCreate(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime utcNow();
    static DateTime now();  // local, in the process time zone
    // To be called after the process time zone changes (TZ set, then tzset()): the offset from UTC kept
    // for the second asked last is read again.
    static void timeZoneChanged();

    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);  // 0 for a month outside 1..12

    int64_t ticks() const { return ticks_; }
    DateTimeKind kind() const { return kind_; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    int dayOfYear() const;  // 1..366
    DayOfWeek dayOfWeek() const;
    DateTime date() const;  // midnight of the same day, same kind
    TimeSpan timeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    DateTime addTicks(int64_t ticks) const;
    DateTime addSeconds(double seconds) const;  // rounded to the nearest tick
    DateTime addMinutes(double minutes) const { return addSeconds(minutes * 60.0); }
    DateTime addHours(double hours) const { return addSeconds(hours * 3600.0); }
    DateTime addDays(double days) const { return addSeconds(days * 86400.0); }
    DateTime operator+(TimeSpan span) const { return addTicks(span.ticks); }
    DateTime operator-(TimeSpan span) const { return addTicks((-span).ticks); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    double secondsSince(DateTime earlier) const { return (*this - earlier).totalSeconds(); }

    // A Local value stays as it is; Utc and Unspecified are taken as UTC and converted.
    DateTime toLocalTime() const;
    // A Utc value stays as it is; Local and Unspecified are taken as local time and converted.
    DateTime toUniversalTime() const;

    // "yyyyMMdd-HHmmss", as file names carry a moment: it sorts by time and holds no character a file
    // system refuses.
    std::string toFileStamp() const;

    // The 64-bit serialised form: Unspecified is the plain ticks, Utc sets bit 62, Local stores the UTC
    // ticks of the moment with bit 63 set, so it reads back right in whatever zone the save is opened.
    int64_t toBinary() const;
    // Nothing when the ticks are out of range or the local conversion would leave the calendar.
    static std::optional<DateTime> fromBinary(int64_t data);

    friend bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

private:
    struct Unchecked {};
    constexpr DateTime(Unchecked, int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
