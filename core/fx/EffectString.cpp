/*
 * Splits an effect text at its commas and accepts it whole or not at all. Parse wraps the
 * splitting with an error report that is limited to once per text.
 */
#include "core/fx/EffectString.h"

#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/base/OnceSet.h"
#include "engine/base/Utf.h"
#include "engine/scene/Services.h"

namespace {

// Kept in the services, so the memory of reported texts is shared by all calls to Parse under
// them.
struct ReportedEffectStrings {
    engine::OnceSet texts;
};

std::optional<EffectString> parseFields(std::string_view text) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (size_t comma = text.find(','); comma != std::string_view::npos; comma = text.find(',', start)) {
        fields.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    // The piece after the last comma counts as a field even when empty: "A,0,1,0," has five fields
    // and is refused.
    fields.push_back(text.substr(start));
    // The name is not trimmed, unlike the numbers, so a blank before it becomes part of the name.
    if (fields.size() != 4 || fields[0].empty()) return std::nullopt;
    float xyz[3];
    for (int i = 0; i < 3; ++i) {
        // Blanks around a number are allowed, as the original number reading allowed them.
        const auto value = engine::parseFloat(engine::trim(fields[i + 1]));
        // Infinity and NaN are refused here, before they can reach a position.
        if (!value || !std::isfinite(*value)) return std::nullopt;
        xyz[i] = *value;
    }
    return EffectString{std::string(fields[0]), engine::Vec3{xyz[0], xyz[1], xyz[2]}};
}

}  // namespace

std::optional<EffectString> EffectString::Parse(std::string_view text) {
    auto parsed = parseFields(text);
    if (!parsed) {
        // Skill moves show effects on every hit; one line per bad text is enough.
        auto& reported = engine::Services::current().slot<ReportedEffectStrings>().texts;
        if (reported.firstTime(text)) engine::Log::error("Bad effect string: \"" + std::string(text) + "\"");
    }
    return parsed;
}
