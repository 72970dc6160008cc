// Number parsing and formatting: whatever reads as a number formats to a text that reads back the same.
#include <cmath>
#include <cstring>

#include "FuzzTarget.h"
#include "core/text/TextFormat.h"
#include "engine/base/Number.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::world();
    const std::string_view text = fuzz::text(data, size);
    if (const auto i = engine::parseInt(text); i && engine::parseInt(std::to_string(*i)) != *i)
        fuzz::fail("int round trip");
    if (const auto i = engine::parseInt64(text); i && engine::parseInt64(std::to_string(*i)) != *i)
        fuzz::fail("int64 round trip");
    if (const auto d = engine::parseDouble(text)) {
        const auto back = engine::parseDouble(engine::formatDoubleShortest(*d));
        if (!back || (std::isnan(*d) ? !std::isnan(*back) : *back != *d)) fuzz::fail("double round trip");
        engine::formatDoubleGeneral(*d);
        engine::formatDoubleFixed(*d, static_cast<int>(size % 20));
    }
    if (const auto f = engine::parseFloat(text)) {
        const auto back = engine::parseFloat(engine::formatFloatShortest(*f));
        if (!back || (std::isnan(*f) ? !std::isnan(*back) : *back != *f)) fuzz::fail("float round trip");
        engine::formatFloatGeneral(*f);
        engine::formatFloatFixed(*f, static_cast<int>(size % 20));
    }
    // The bytes as a display pattern for a fixed amount, and eight of them as an amount.
    double amount = 1234.5;
    if (size >= sizeof amount) std::memcpy(&amount, data, sizeof amount);
    TextFormat::Number(amount, text);
    TextFormat::Number(static_cast<float>(amount), text);
    TextFormat::Format(text, amount, static_cast<int>(size), "x");
    return 0;
}
