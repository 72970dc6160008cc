/*
 * Converts a group skill's type and index to a short text and back.
 */
#include "skills/NewSkillMark.h"

#include "engine/base/Enum.h"
#include "engine/base/Number.h"

std::string NewSkillMark::text() const {
    return std::string(engine::enumName(type)) + "#" + std::to_string(index);
}

std::optional<NewSkillMark> NewSkillMark::Parse(std::string_view mark) {
    // "B#3" splits into "B" and "3"; "B#4" gives nothing, since the index must stay below 4.
    const auto hash = mark.find('#');
    if (hash == std::string_view::npos) return std::nullopt;
    const auto group = engine::enumParse<SkillGroupData::GroupType>(mark.substr(0, hash));
    const auto index = engine::parseInt(mark.substr(hash + 1));
    if (!group || !index || *index < 0 || *index >= 4) return std::nullopt;
    return NewSkillMark{*group, *index};
}
