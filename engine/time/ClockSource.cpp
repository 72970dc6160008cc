/*
 * Reads both clocks afresh from the system on each call.
 */
#include "engine/time/ClockSource.h"

#include <chrono>

namespace engine {

DateTime SystemClockSource::wallNow() {
    return DateTime::now();
}

double SystemClockSource::monotonicSeconds() {
    using Seconds = std::chrono::duration<double>;
    // Only differences between readings mean anything, since steady_clock's epoch is unspecified.
    return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
