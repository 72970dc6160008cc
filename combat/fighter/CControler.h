// The fighter component. What stands here is what the merge board needs of the hero: its slot map of
// equipped skill groups, kept in step by the equip row.
#pragma once

#include <map>
#include <vector>

#include "combat/fighter/EquipGroup.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"

class UI_Skill;

class CControler : public engine::Component {
public:
    std::map<int, EquipGroup> playerEquipGroup;
    FIELDS_NONE(engine::Component)

    // Recomputes the hero's skill health and fighting power from its equip groups.
    void InitPlayerStatus(const std::vector<EquipGroup>& eqs);
    void DoRefreshStatusPower() {}

    // The slot's group and merge level, unless the slot already has an entry.
    void AddSkill(int slot, const UI_Skill* ui_Skill);
    void RemoveSkill(int slot);
};
