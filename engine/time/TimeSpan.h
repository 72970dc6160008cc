// A length of time in ticks of 100 ns: what subtracting two calendar times gives.
#pragma once

#include <compare>
#include <cstdint>

namespace engine {

struct TimeSpan {
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    int64_t ticks = 0;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t t) : ticks(t) {}
    // Rounds to the nearest tick; values beyond the tick range saturate.
    static TimeSpan fromSeconds(double seconds);

    constexpr double totalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }
    constexpr double totalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    constexpr double totalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    constexpr double totalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    constexpr double totalDays() const { return static_cast<double>(ticks) / TicksPerDay; }

    // Whole parts, truncated toward zero like the fields of a countdown ("2 days 03:04:05").
    constexpr int64_t days() const { return ticks / TicksPerDay; }
    constexpr int hours() const { return static_cast<int>(ticks / TicksPerHour % 24); }
    constexpr int minutes() const { return static_cast<int>(ticks / TicksPerMinute % 60); }
    constexpr int seconds() const { return static_cast<int>(ticks / TicksPerSecond % 60); }

    constexpr TimeSpan operator-() const { return TimeSpan(ticks == INT64_MIN ? INT64_MAX : -ticks); }
    friend constexpr auto operator<=>(TimeSpan, TimeSpan) = default;
};

}  // namespace engine
