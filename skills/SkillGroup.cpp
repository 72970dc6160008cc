#include "skills/SkillGroup.h"

#include <climits>

#include "core/config/GameConfigMgr.h"

namespace {

int groupSkillCount(const std::shared_ptr<SkillGroupData>& data) {
    return data ? static_cast<int>(data->groupSkillDatas.size()) : 0;
}

}  // namespace

std::shared_ptr<SkillGroupData> SkillGroup::groupData() const {
    if (!_groupData)
        _groupData = GameConfigMgr::Instance()->FindSkillGroup(SkillGroupData::GroupType(groupType));
    return _groupData;
}

SkillGroup SkillGroup::GetDefault(SkillGroupData::GroupType type) {
    SkillGroup group;
    group.groupIndex = 0;
    group.groupType = static_cast<int>(type);
    const int count = groupSkillCount(group.groupData());
    for (int i = 0; i < count; ++i) {
        group.skillStarLevel.push_back(i == 0 && type == SkillGroupData::GroupType::A ? 1 : 0);
        group.skillStarMats.push_back(0);
        group.skillMaxLevel.push_back(0);
    }
    return group;
}

bool SkillGroup::IsValidFor(SkillGroupData::GroupType type, std::string& problem) const {
    if (groupType != static_cast<int>(type)) {
        problem = "groupType " + std::to_string(groupType) + " where group " +
                  std::to_string(static_cast<int>(type)) + " belongs";
        return false;
    }
    const auto data = groupData();
    const int count = groupSkillCount(data);
    if (groupIndex < 0 || groupIndex >= count) {
        problem = "groupIndex " + std::to_string(groupIndex) + " outside the group";
        return false;
    }
    const auto sized = [&](const std::vector<int>& list) { return static_cast<int>(list.size()) == count; };
    if (!sized(skillStarLevel) || !sized(skillStarMats) ||
        (!skillMaxLevel.empty() && !sized(skillMaxLevel))) {
        problem = "lists without one entry per group skill";
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const int rows = data->MaxStarLevel(i);
        if (skillStarLevel[i] < 0 || (rows > 0 && skillStarLevel[i] > rows)) {
            problem =
                "star level " + std::to_string(skillStarLevel[i]) + " of group skill " + std::to_string(i);
            return false;
        }
        if (skillStarMats[i] < 0) {
            problem = "negative fragments of group skill " + std::to_string(i);
            return false;
        }
    }
    return true;
}

bool SkillGroup::isGroupUnlock(int i) const {
    return i >= 0 && i < static_cast<int>(skillStarLevel.size()) && skillStarLevel[i] > 0;
}

int SkillGroup::GetNextNeedMat(int i) const {
    const auto data = groupData();
    if (!data || i < 0 || i >= static_cast<int>(skillStarLevel.size())) return INT_MAX;
    const int star = skillStarLevel[i];
    if (star >= data->MaxStarLevel(i)) return INT_MAX;
    const auto* next = data->GetSingleSkillData(i, star + 1);
    return next ? next->needMat : INT_MAX;
}

bool SkillGroup::canLevelUp(int i) const {
    if (i < 0 || i >= static_cast<int>(skillStarMats.size())) return false;
    const int need = GetNextNeedMat(i);
    return need != INT_MAX && skillStarMats[i] >= need;
}
