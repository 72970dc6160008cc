// One drawn reward of a reward box, as the lottery draws it and the reward panel shows it.
#pragma once

#include <string>

#include "features/equipment/QualityLevel.h"
#include "skills/SkillGroupData.h"

class RewardData {
public:
    RewardData() = default;
    RewardData(SkillGroupData::GroupType type, int groupIndex, int rewardNum, bool isBuyMat,
               std::string equipIdentity, QualityLevel equipLevel)
        : isBuyMat(isBuyMat),
          Type(type),
          groupIndex(groupIndex),
          equipIdentity(std::move(equipIdentity)),
          equipLevel(equipLevel),
          rewardNum(rewardNum) {}

    bool isBuyMat = false;  // inner-power material
    SkillGroupData::GroupType Type = SkillGroupData::GroupType::A;
    int groupIndex = 0;         // the skill's place in its group, 1 to 4; 0 for inner-power material
    std::string equipIdentity;  // filled for an equipment piece
    QualityLevel equipLevel = QualityLevel::White;
    int rewardNum = 0;
};
