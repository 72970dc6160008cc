// The mark of a newly unlocked group skill, as the player record keeps it: the group's member name,
// '#' and the skill's index in its group ("A#2" for the third skill of group A).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "skills/SkillGroupData.h"

struct NewSkillMark {
    SkillGroupData::GroupType type = SkillGroupData::GroupType::A;
    int index = 0;

    std::string text() const;
    // The mark's group and index; nothing for a text that is no mark of a group skill (index 0 to 3).
    static std::optional<NewSkillMark> Parse(std::string_view mark);
};
