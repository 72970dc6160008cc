// What one equip slot gives the hero fighter: the tile's merge level and the player's skill group.
#pragma once

class SkillGroup;

class EquipGroup {
public:
    EquipGroup() = default;
    EquipGroup(int level, SkillGroup* group) : groupLv_(level), group_(group) {}

    int groupLv() const { return groupLv_; }
    void setGroupLv(int level) { groupLv_ = level; }
    // The player's record of the group; it lives with the player record for the whole run.
    SkillGroup* group() const { return group_; }
    void setGroup(SkillGroup* group) { group_ = group; }

private:
    int groupLv_ = 0;
    SkillGroup* group_ = nullptr;
};
