/*
 * Builds the answer from clock ticks since the Unix epoch, cut down to whole milliseconds by
 * integer division.
 */
#include "core/LocalTimeService.h"

#include "engine/time/DateTime.h"
#include "engine/time/StableClock.h"
#include "engine/time/TimeSpan.h"

std::string LocalTimeService::Answer() {
    const int64_t ticks = engine::StableClock::utcNow().ticks() - engine::DateTime::UnixEpochTicks;
    return "t=" + std::to_string(ticks / engine::TimeSpan::TicksPerMillisecond);
}
