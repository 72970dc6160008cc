// Stored moments of the save records: the 64-bit serialised form of a time on the clock that ignores
// device-clock changes, written as decimal text. "0" is never: it reads as the first day of year 1, so
// everything measured from it has long expired.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"

namespace StoredMoment {

// Now, as stored text.
std::string Now();
// The moment of a stored text; nothing when it does not read as one.
std::optional<engine::DateTime> Parse(std::string_view text);
// Seconds from the stored moment to now. A text that does not read as a moment counts as "0", with a
// warning naming the member.
double SecondsSince(std::string_view text, std::string_view member);

}  // namespace StoredMoment
