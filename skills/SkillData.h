// One skill move: its names, duel distance, the attack state that plays it and its damage ticks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Reflect.h"

class SkillData {
public:
    // One step of a multi-step move.
    class SkillStepData {
    public:
        std::string stateName;
        std::string animation;
        float attackDistance = 0;
        FIELDS(engine::NoBase, stateName, animation, attackDistance)
    };

    std::string identity;                      // "UID"
    std::string skillName;                     // "招式名称", replaced by its language text at load
    std::string skillTypeName;                 // "招式简称", likewise
    float attackDistance = 0;                  // "攻击距离"
    std::uint64_t outputMoneySecond = 0;       // "每秒收益"
    std::string stateName;                     // "状态Type": class name of the attack state
    std::string animation;                     // "动画"
    bool isMultiStepSkill = false;             // "是否是多段技能"
    std::vector<SkillStepData> skillStepList;  // "技能阶段数据"
    std::int32_t DamageStepCount = 1;          // "伤害段数": every tick deals the attack divided by it
    FIELDS(engine::NoBase, identity, skillName, skillTypeName, attackDistance, outputMoneySecond, stateName,
           animation, isMultiStepSkill, skillStepList, DamageStepCount)
};
