// The player's progress in one skill group: the selected group skill and, per group skill, its star
// level, its fragments and the highest level recorded. Saved with the player record.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Reflect.h"
#include "skills/SkillGroupData.h"

class SkillGroup {
public:
    int groupIndex = 0;
    int groupType = 0;  // the number of its SkillGroupData::GroupType
    std::vector<int> skillStarLevel;
    std::vector<int> skillStarMats;
    std::vector<int> skillMaxLevel;

    FIELDS(engine::NoBase, groupIndex, groupType, skillStarLevel, skillStarMats, skillMaxLevel)

    // A new game's record of the group: group A's first group skill at star 1, everything else locked.
    static SkillGroup GetDefault(SkillGroupData::GroupType type);

    // Whether a record read from a save can stand for the group at that place of the list: the right
    // group, a selection inside the group, one entry per group skill, star levels within the star rows
    // and no negative fragments. `problem` names the first fault.
    bool IsValidFor(SkillGroupData::GroupType type, std::string& problem) const;

    // Group skill i has a star (false for an index past the list).
    bool isGroupUnlock(int i) const;
    // The fragments the next star of group skill i costs; 2147483647 at the last star.
    int GetNextNeedMat(int i) const;
    // The fragments held reach the next star's cost (false at the last star or past the list).
    bool canLevelUp(int i) const;

private:
    // The group's configuration, looked up on first use.
    std::shared_ptr<SkillGroupData> groupData() const;
    mutable std::shared_ptr<SkillGroupData> _groupData;
};
