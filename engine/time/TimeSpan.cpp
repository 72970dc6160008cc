#include "engine/time/TimeSpan.h"

#include <cmath>

namespace engine {

TimeSpan TimeSpan::fromSeconds(double seconds) {
    const double ticks = std::round(seconds * static_cast<double>(TicksPerSecond));
    // 2^63 is exactly representable; anything at or past it (or NaN) would be undefined to convert.
    constexpr double limit = 9223372036854775808.0;
    if (std::isnan(ticks)) return TimeSpan(0);
    if (ticks >= limit) return TimeSpan(INT64_MAX);
    if (ticks < -limit) return TimeSpan(INT64_MIN);
    return TimeSpan(static_cast<int64_t>(ticks));
}

}  // namespace engine
