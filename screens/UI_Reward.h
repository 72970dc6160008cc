// The reward box panel. Only the drawn reward record lives here so far; the panel itself comes with
// the reward box.
#pragma once

#include <string>

#include "core/QualityLevel.h"
#include "skills/SkillGroupData.h"

class UI_Reward {
public:
    // One drawn reward of a box.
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
};
