#include "engine/time/StableClock.h"

#include <mutex>

namespace engine {
namespace {

struct ClockState {
    std::mutex mutex;
    std::shared_ptr<ClockSource> source;
    DateTime startUtc;
    double startMonotonic = 0.0;
    double offsetSeconds = 0.0;

    void start(std::shared_ptr<ClockSource> from) {
        source = from ? std::move(from) : std::make_shared<SystemClockSource>();
        startUtc = source->wallNow().toUniversalTime();
        startMonotonic = source->monotonicSeconds();
        offsetSeconds = 0.0;
    }
};

ClockState& state() {
    static ClockState s;
    return s;
}

// The state, started on the system clocks the first time anything asks.
ClockState& started() {
    auto& s = state();
    if (!s.source) s.start(nullptr);
    return s;
}

}  // namespace

DateTime StableClock::utcNow() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    started();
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
    s.start(std::move(source));
}

}  // namespace engine
