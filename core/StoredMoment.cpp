/*
 * Turns clock moments into decimal text and back, so that records can hold them as strings. Now()
 * writes and SecondsSince() measures on the same StableClock, which keeps the differences
 * meaningful.
 */
#include "core/StoredMoment.h"

#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/time/StableClock.h"

namespace StoredMoment {

std::string Now() {
    return std::to_string(engine::StableClock::now().toBinary());
}

std::optional<engine::DateTime> Parse(std::string_view text) {
    const auto binary = engine::parseInt64(text);
    if (!binary) return std::nullopt;
    return engine::DateTime::fromBinary(*binary);
}

double SecondsSince(std::string_view text, std::string_view member) {
    auto moment = Parse(text);
    if (!moment) {
        engine::Log::warning("The stored moment " + std::string(member) + " = \"" + std::string(text) +
                             "\" does not read as a time; it counts as never");
        // Falling back instead of returning early sends bad text through the same subtraction as a
        // good moment.
        moment = engine::DateTime();
    }
    return engine::StableClock::now().secondsSince(*moment);
}

}  // namespace StoredMoment
