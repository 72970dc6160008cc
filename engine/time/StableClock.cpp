/*
 * Answers every time query from one clock state held by the current Services. The source's wall
 * time is read only at a start; after that its monotonic seconds carry the clock on. The public
 * methods take the state's mutex first, and start() and started() count on it being held.
 */
#include "engine/time/StableClock.h"

#include <mutex>

#include "engine/scene/Services.h"

namespace engine {
namespace {

using ClockState = StableClockState;

void start(ClockState& s, std::shared_ptr<ClockSource> from) {
    s.source = from ? std::move(from) : std::make_shared<SystemClockSource>();
    s.startUtc = s.source->wallNow().toUniversalTime();
    s.startMonotonic = s.source->monotonicSeconds();
    s.offsetSeconds = 0.0;
}

ClockState& state() {
    return Services::current().stableClock;
}

// The state, started on the system clocks the first time anything asks.
ClockState& started() {
    auto& s = state();
    // A null source marks a clock not started yet, so the first query starts it.
    if (!s.source) start(s, nullptr);
    return s;
}

}  // namespace

DateTime StableClock::utcNow() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    started();
    // With a start reading of 100, a reading of 130 and an offset of -2, the result is startUtc
    // plus 28 seconds.
    return s.startUtc.addSeconds(s.source->monotonicSeconds() - s.startMonotonic + s.offsetSeconds);
}

DateTime StableClock::now() {
    return utcNow().toLocalTime();
}

double StableClock::offsetSeconds() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return started().offsetSeconds;
}

void StableClock::setOffsetSeconds(double seconds) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    started().offsetSeconds = seconds;
}

void StableClock::install(std::shared_ptr<ClockSource> source) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    start(s, std::move(source));
}

}  // namespace engine
