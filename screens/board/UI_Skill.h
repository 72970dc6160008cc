// A skill tile of the storage grid or an equip row. What stands here is what the fighter reads when a
// tile is equipped: its group, merge level and the group skill it shows.
#pragma once

#include "engine/scene/Component.h"
#include "skills/SkillGroupData.h"

class UI_Skill : public engine::Component {
public:
    SkillGroupData::GroupType groupType = SkillGroupData::GroupType::A;
    int Level = 0;
    int groupIndex = 0;
};
