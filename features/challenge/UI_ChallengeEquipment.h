// The challenge screen's equip row. What stands here is what the fight reads: the tile equipped in each
// slot.
#pragma once

#include <map>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "screens/board/UI_Skill.h"

class UI_ChallengeEquipment : public engine::Component {
public:
    std::map<int, engine::Ref<UI_Skill>> equipSkills;
};
