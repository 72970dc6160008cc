// The network-time answer ("key=<Unix time in milliseconds>"): any bytes give a moment or a reason, and
// a moment given reads back as a calendar date without fault.
#include "FuzzTarget.h"
#include "core/DayRewardManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::world();
    std::string problem;
    const auto moment = DayRewardManager::ParseAnswer(fuzz::text(data, size), problem);
    if (!moment) {
        if (problem.empty()) fuzz::fail("an answer refused without a reason");
        return 0;
    }
    const int day = moment->dayOfYear();
    if (moment->year() < 1970 || day < 1 || day > 366 || moment->hour() < 0 || moment->hour() > 23)
        fuzz::fail("a moment outside the calendar");
    return 0;
}
