// The clock that ignores changes of the device clock: it notes the wall time once at start-up, then moves
// only with the monotonic clock, plus an offset (set, for instance, from a time server's answer).
//
//     engine::DateTime t = engine::StableClock::now();        // local time
//     engine::StableClock::install(std::make_shared<engine::ManualClockSource>());   // in tests
//
// Elapsed time is added to the UTC start-up moment and only then turned into local time, so a
// daylight-saving change while the game runs shows on the clock the way it does on the wall.
#pragma once

#include <memory>

#include "engine/time/ClockSource.h"

namespace engine {

class StableClock {
public:
    static DateTime now();     // local
    static DateTime utcNow();  // the same moment in UTC

    static double offsetSeconds();
    static void setOffsetSeconds(double seconds);

    // Starts the clock again on `source` (null: the system clocks): its wall and monotonic readings now
    // become the start, and the offset goes back to zero. Without a call the clock starts on the system
    // clocks at its first use.
    static void install(std::shared_ptr<ClockSource> source);
};

}  // namespace engine
