#include "engine/time/DateTime.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr int64_t TicksPerSecond = TimeSpan::TicksPerSecond;
constexpr int64_t TicksPerDay = TimeSpan::TicksPerDay;
constexpr int64_t DaysBeforeUnixEpoch = 719162;  // from 0001-01-01 to 1970-01-01

// The binary form: bit 63 marks local time, bit 62 UTC, the low 62 bits hold ticks.
constexpr uint64_t LocalMask = 0x8000000000000000ull;
constexpr uint64_t KindShift = 62;
constexpr uint64_t TicksMask = 0x3FFFFFFFFFFFFFFFull;
constexpr int64_t TicksCeiling = 0x4000000000000000ll;

int64_t floorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 0001-01-01 of a date in the proleptic Gregorian calendar.
int64_t daysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + DaysBeforeUnixEpoch;
}

struct Civil {
    int year, month, day;
};

Civil civilFromDays(int64_t daysSinceYearOne) {
    const int64_t z = daysSinceYearOne - DaysBeforeUnixEpoch + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (month <= 2)), month, day};
}

bool inRange(int64_t ticks) {
    return ticks >= DateTime::MinTicks && ticks <= DateTime::MaxTicks;
}

// Bumped by DateTime::timeZoneChanged(): the C library takes a new zone only in tzset(), so between two
// calls the offset of one second stays what it was.
std::atomic<unsigned> g_zoneChanges{0};

// The process time zone's offset from UTC, in ticks, at a UTC moment; the C library knows the rules,
// daylight saving included.
int64_t utcOffsetTicksAt(int64_t utcTicks) {
    const time_t t = static_cast<time_t>(floorDiv(utcTicks - DateTime::UnixEpochTicks, TicksPerSecond));
    // The offset of one second under one zone stays what it was: the game asks for the same few
    // seconds several times a frame (now, and the stored moments its timers run from), and the
    // system's conversion is dear. The last few seconds asked are kept, the oldest made room for.
    struct Known {
        time_t second = 0;
        bool known = false;
        unsigned zoneChanges = 0;
        int64_t offset = 0;
    };
    constexpr std::size_t kKept = 8;
    thread_local std::array<Known, kKept> kept;
    thread_local std::size_t next = 0;
    const unsigned zoneChanges = g_zoneChanges.load(std::memory_order_relaxed);
    for (const Known& k : kept)
        if (k.known && k.second == t && k.zoneChanges == zoneChanges) return k.offset;
    std::tm local{};
    const int64_t offset =
        localtime_r(&t, &local) == nullptr ? 0 : static_cast<int64_t>(timegm(&local) - t) * TicksPerSecond;
    kept[next] = {t, true, zoneChanges, offset};
    next = (next + 1) % kKept;
    return offset;
}

// Local ticks to UTC ticks. The offset is looked up at the local reading taken as UTC, then again at the
// moment that first guess gives, which settles on the right side of a daylight-saving change (a local
// time that occurs twice reads as the later, standard-time one).
int64_t localToUtcTicks(int64_t localTicks) {
    const int64_t guess = localTicks - utcOffsetTicksAt(localTicks);
    return localTicks - utcOffsetTicksAt(guess);
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (!inRange(ticks)) {
        Log::error("DateTime: ticks " + std::to_string(ticks) + " out of range, clamped");
        ticks_ = ticks < MinTicks ? MinTicks : MaxTicks;
    }
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : kind_(kind) {
    if (auto made = tryCreate(year, month, day, hour, minute, second, kind)) {
        ticks_ = made->ticks_;
    } else {
        Log::error("DateTime: no such date " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                   std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                   std::to_string(second));
    }
}

std::optional<DateTime> DateTime::tryCreate(int year, int month, int day, int hour, int minute, int second,
                                            DateTimeKind kind) {
    if (year < 1 || year > 9999 || day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    const int64_t ticks = daysFromCivil(year, month, day) * TicksPerDay +
                          (int64_t{hour} * 3600 + minute * 60 + second) * TicksPerSecond;
    return DateTime(Unchecked{}, ticks, kind);
}

DateTime DateTime::utcNow() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    const auto sinceEpoch =
        std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(UnixEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

DateTime DateTime::now() {
    return utcNow().toLocalTime();
}

void DateTime::timeZoneChanged() {
    g_zoneChanges.fetch_add(1, std::memory_order_relaxed);
}

bool DateTime::isLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

int DateTime::year() const {
    return civilFromDays(ticks_ / TicksPerDay).year;
}
int DateTime::month() const {
    return civilFromDays(ticks_ / TicksPerDay).month;
}
int DateTime::day() const {
    return civilFromDays(ticks_ / TicksPerDay).day;
}

int DateTime::dayOfYear() const {
    const int64_t days = ticks_ / TicksPerDay;
    return static_cast<int>(days - daysFromCivil(civilFromDays(days).year, 1, 1)) + 1;
}

// 0001-01-01 was a Monday.
DayOfWeek DateTime::dayOfWeek() const {
    return static_cast<DayOfWeek>((ticks_ / TicksPerDay + 1) % 7);
}

DateTime DateTime::date() const {
    return DateTime(Unchecked{}, ticks_ - ticks_ % TicksPerDay, kind_);
}

DateTime DateTime::addTicks(int64_t ticks) const {
    const bool over = ticks > 0 && ticks > MaxTicks - ticks_;
    const bool under = ticks < 0 && ticks_ + ticks < MinTicks;
    if (over || under) {
        Log::error("DateTime: adding " + std::to_string(ticks) + " ticks leaves the calendar, clamped");
        return DateTime(Unchecked{}, over ? MaxTicks : MinTicks, kind_);
    }
    return DateTime(Unchecked{}, ticks_ + ticks, kind_);
}

DateTime DateTime::addSeconds(double seconds) const {
    return addTicks(TimeSpan::fromSeconds(seconds).ticks);
}

DateTime DateTime::toLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    const int64_t local = ticks_ + utcOffsetTicksAt(ticks_);
    // Only a moment within a day of either end of the calendar can leave it here.
    return DateTime(Unchecked{}, std::clamp(local, MinTicks, MaxTicks), DateTimeKind::Local);
}

DateTime DateTime::toUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    const int64_t utc = localToUtcTicks(ticks_);
    return DateTime(Unchecked{}, std::clamp(utc, MinTicks, MaxTicks), DateTimeKind::Utc);
}

std::string DateTime::toFileStamp() const {
    const Civil civil = civilFromDays(ticks_ / TicksPerDay);
    char text[80];  // room for any int, so the compiler sees no truncation
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", civil.year, civil.month, civil.day, hour(),
                  minute(), second());
    return text;
}

int64_t DateTime::toBinary() const {
    if (kind_ != DateTimeKind::Local) {
        return static_cast<int64_t>(static_cast<uint64_t>(ticks_) |
                                    (kind_ == DateTimeKind::Utc ? uint64_t{1} << KindShift : 0));
    }
    // The UTC reading of a time near either end of the calendar may fall up to a day outside it; a
    // negative one is kept in the 62 bits by wrapping it below the ceiling.
    int64_t stored = localToUtcTicks(ticks_);
    if (stored < 0) stored += TicksCeiling;
    return static_cast<int64_t>(static_cast<uint64_t>(stored) | LocalMask);
}

std::optional<DateTime> DateTime::fromBinary(int64_t data) {
    const auto bits = static_cast<uint64_t>(data);
    auto ticks = static_cast<int64_t>(bits & TicksMask);
    if ((bits & LocalMask) == 0) {
        if (!inRange(ticks)) return std::nullopt;
        const auto kind = (bits >> KindShift) == 1 ? DateTimeKind::Utc : DateTimeKind::Unspecified;
        return DateTime(Unchecked{}, ticks, kind);
    }
    if (ticks > TicksCeiling - TicksPerDay) ticks -= TicksCeiling;
    if (ticks < MinTicks - TicksPerDay || ticks > MaxTicks + TicksPerDay) return std::nullopt;
    const int64_t local = ticks + utcOffsetTicksAt(ticks);
    if (!inRange(local)) return std::nullopt;
    return DateTime(Unchecked{}, local, DateTimeKind::Local);
}

}  // namespace engine
