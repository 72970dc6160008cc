// A skill group (A, B or C): its four group skills, each with the star rows that give its move, cost,
// health, attack and buff at every star.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "combat/buffs/BuffData.h"
#include "engine/base/Reflect.h"
#include "skills/SkillData.h"

class SkillGroupData {
public:
    NAMED_ENUM_NESTED(GroupType, int, A = 0, B = 1, C = 2)

    // One star row of a group skill.
    class SingleSkillData {
    public:
        int starLevel = 0;                     // "星级"
        std::shared_ptr<SkillData> skillData;  // "技能数据": the move played at this star
        int needMat = 0;                       // "升级所需材料": fragments to reach this star
        double BaseHealth = 0;                 // "技能血量"
        double BaseAttack = 0;                 // "技能攻击"
        BuffData buffData;                     // "附加Buff类型"
        double offlineBonus = 1;               // "离线奖励"
        FIELDS(engine::NoBase, starLevel, skillData, needMat, BaseHealth, BaseAttack, buffData, offlineBonus)
    };

    class GroupSkillData {
    public:
        std::string groupSkillIcon;  // "组技能图标", sprite path
        std::vector<SingleSkillData> starSkillList;
        std::string SingleSkillListTable;  // "单组技能配置表", text asset path: replaces starSkillList

        // Reads the star table when there is one; otherwise the authored rows stay.
        void LoadSingleSkillData();
        FIELDS(engine::NoBase, groupSkillIcon, starSkillList, SingleSkillListTable)
    };

    GroupType groupType = GroupType::A;           // "Group类别"
    std::vector<GroupSkillData> groupSkillDatas;  // "全组技能(A1-A4)"
    FIELDS(engine::NoBase, groupType, groupSkillDatas)

    // The number of star rows of a group skill (0 for an index outside the group).
    int MaxStarLevel(int index) const;
    // The first row of that group skill with the star level, or nothing.
    const SingleSkillData* GetSingleSkillData(int index, int starLevel) const;
};
