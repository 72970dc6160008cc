// Sums of equipment-style bonuses (equipment qualities, equipment sets, school disciples). The
// parameters stay texts in the configuration and are parsed at every read.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "features/equipment/EquipmentData.h"
#include "skills/SkillGroupData.h"

class EquipmentEffectSum {
public:
    using Effect = EquipmentData::EquipmentEffect;
    using Type = EquipmentData::EffectType;

    // The real value of one effect: parameter `param` when the effect is of that type and, with a key,
    // its first parameter equals the key; nothing otherwise. A parameter that is missing or not a
    // number is logged and counts as no match.
    static std::optional<float> Value(const Effect& effect, Type type, int param,
                                      std::optional<std::string_view> key = std::nullopt);
    // The same, read as an integer.
    static std::optional<int> IntValue(const Effect& effect, Type type, int param, std::string_view key);

    // Adds the matching values to `start` in list order, in single precision.
    static float Sum(const std::vector<Effect>& effects, float start, Type type, int param,
                     std::optional<std::string_view> key = std::nullopt);
    static int IntSum(const std::vector<Effect>& effects, int start, Type type, int param,
                      std::string_view key);

    // Whether one effect of that type names the key in its first parameter.
    static bool Names(const Effect& effect, Type type, std::string_view key);

    // A per-skill key: the group letter, a comma and the skill's place in its group counted from 1.
    static std::string SkillKey(SkillGroupData::GroupType groupType, int groupIndex);
};
