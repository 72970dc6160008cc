// Where the clocks read the time from: the device's wall clock, which the player may set at will, and a
// monotonic clock that only ever runs forward. Tests install a ManualClockSource.
#pragma once

#include "engine/time/DateTime.h"

namespace engine {

class ClockSource {
public:
    virtual ~ClockSource() = default;
    virtual DateTime wallNow() = 0;
    virtual double monotonicSeconds() = 0;
};

// The real clocks: DateTime::now() and std::chrono::steady_clock.
class SystemClockSource : public ClockSource {
public:
    DateTime wallNow() override;
    double monotonicSeconds() override;
};

// Clocks that move only when told. advance() moves both, as time passing would; setWall() alone is the
// player changing the device clock.
class ManualClockSource : public ClockSource {
public:
    explicit ManualClockSource(DateTime wall = DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc),
                               double monotonic = 0.0)
        : wall_(wall), monotonic_(monotonic) {}

    DateTime wallNow() override { return wall_; }
    double monotonicSeconds() override { return monotonic_; }

    void setWall(DateTime wall) { wall_ = wall; }
    void setMonotonic(double seconds) { monotonic_ = seconds; }
    void advance(double seconds) {
        wall_ = wall_.addSeconds(seconds);
        monotonic_ += seconds;
    }

private:
    DateTime wall_;
    double monotonic_;
};

}  // namespace engine
