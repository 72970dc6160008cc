// The school's bonuses for the fight: the effects of the disciples that count, summed for the hero's
// attack and health multipliers and per-skill enhancements. Parameters are parsed at every sum.
#pragma once

#include <vector>

#include "features/equipment/EquipmentData.h"
#include "skills/SkillGroupData.h"

class SchoolHelper {
public:
    using Effect = EquipmentData::EquipmentEffect;

    // The effects that count now, as the last OnSchoolChange collected them (empty before).
    static std::vector<Effect>& schoolEffects();
    // Collects the effects again and hands the totals to the hero's status.
    static void OnSchoolChange();
    // The effects of the recruited disciples (idle or on a mission) whose level reached their
    // skill-unlock level, in roster order; Invalid effects are left out.
    static std::vector<Effect> GetSchoolEffects();

    static float GetTotalAtkAddtion();
    static float GetTotalHpAddtion();
    static float GetGroupSkillAtkEnhance(SkillGroupData::GroupType groupType, int groupIndex);
    static float GetGroupSkillHpEnhance(SkillGroupData::GroupType groupType, int groupIndex);
};
