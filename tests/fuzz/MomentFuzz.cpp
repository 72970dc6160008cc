// The stored-moment form of the save files: decimal text of a 64-bit number read back as a moment.
#include <cstring>

#include "FuzzTarget.h"
#include "engine/base/Number.h"
#include "engine/time/DateTime.h"

namespace {
void check(int64_t binary) {
    const auto moment = engine::DateTime::fromBinary(binary);
    if (!moment) return;
    if (!engine::DateTime::fromBinary(moment->toBinary())) fuzz::fail("a moment's own form is refused");
    const int parts = moment->year() + moment->month() + moment->day() + moment->hour() + moment->minute();
    (void)parts;
    moment->toFileStamp();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::world();
    if (const auto value = engine::parseInt64(fuzz::text(data, size))) check(*value);
    if (size >= sizeof(int64_t)) {
        int64_t raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        check(raw);
    }
    return 0;
}
