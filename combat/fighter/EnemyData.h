// One enemy: its model, kind, base strength and skills.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "combat/buffs/BuffData.h"
#include "engine/base/Math.h"
#include "engine/base/Reflect.h"

class EnemyData {
public:
    NAMED_ENUM_NESTED(EnemyType, int, Snotlings = 0, Boss = 1)

    class EnemySkill {
    public:
        std::string SkillIdentity;
        std::string SkillIcon;  // sprite path
        float SkillRate = 1;    // the skill's attack multiplier
        bool SpecialInChallengeMode = false;
        BuffData buffData;
        FIELDS(engine::NoBase, SkillIdentity, SkillIcon, SkillRate, SpecialInChallengeMode, buffData)
    };

    // An item attached to the model under a bone.
    class GearData {
    public:
        std::string gearObj;  // template path
        std::string gearFollowBone;
        engine::Vec3 localPositionOffset;
        FIELDS(engine::NoBase, gearObj, gearFollowBone, localPositionOffset)
    };

    std::string Identity;
    std::string EnemyModel;  // template path; an enemy without a model is never created
    int EnemyLevel = 0;
    EnemyType enemyType = EnemyType::Snotlings;
    std::string HeadIcon;  // sprite path
    GearData gearData;
    int Health = 0;
    int Attack = 0;
    int rewardExp = 0;
    std::uint64_t rewardMoney = 0;
    std::vector<std::string> SkillList;
    std::vector<EnemySkill> enemySkillList;
    FIELDS(engine::NoBase, Identity, EnemyModel, EnemyLevel, enemyType, HeadIcon, gearData, Health, Attack,
           rewardExp, rewardMoney, SkillList, enemySkillList)
};
