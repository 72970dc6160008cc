// The player's progress in one skill group: the selected group skill and, per group skill, its star
// level, its fragments and the highest level recorded. Saved with the player record.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Reflect.h"
#include "engine/ui/Sprite.h"
#include "skills/SkillData.h"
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

    using Row = SkillGroupData::SingleSkillData;
    // Told of every selection: the group and the selected group skill.
    using GroupIndexListener = std::function<void(SkillGroupData::GroupType, int)>;

    // State of group skill i (0 for an index outside the lists, which is logged).
    int GetStarLevel(int i) const;
    int GetCurMat(int i) const;
    int MaxStarLevel(int i) const;
    // Group skill i has a star (false for an index past the list).
    bool isGroupUnlock(int i) const;
    // The fragments the next star of group skill i costs; 2147483647 at the last star.
    int GetNextNeedMat(int i) const;
    // The fragments held reach the next star's cost (false at the last star or past the list).
    bool canLevelUp(int i) const;

    // The row at the current star, the star-1 row while locked.
    const Row* GetSingleSkillData(int i) const;
    const Row* GetSingleSkillData(int i, int star) const;
    const Row* GetCurrentSingleSkill() const { return GetSingleSkillData(groupIndex); }
    // The move at the current star; nothing while locked (or past the list).
    std::shared_ptr<SkillData> GetSkillData(int i) const;
    // As GetSkillData, but the star-1 move while locked.
    std::shared_ptr<SkillData> GetSkillDataOrDefault(int i) const;
    std::shared_ptr<SkillData> GetSkillData(int i, int star) const;
    std::shared_ptr<SkillData> GetCurrentSkill() const { return GetSkillData(groupIndex); }
    // The group skill's icon (sprite path), empty past the group.
    std::string GetIcon(int i) const;
    std::string GetCurrentIcon() const { return GetIcon(groupIndex); }

    // Selects an unlocked group skill and tells the listeners; false, and nothing changes, when locked.
    // Does not save.
    bool ChangeGroupIndex(int i);
    // Listeners live with the record in memory and are never written; the handle removes one.
    int AddGroupIndexCB(GroupIndexListener listener);
    void RemoveGroupIndexCB(int handle);

    // One star up when the fragments pay for it; the hero's figures and the level-up flag are
    // recomputed (and saved) either way.
    void SkillLevelUp(int i);
    // Fragments from a reward: a locked group skill that reaches its unlock cost opens at star 1 and is
    // announced as new; an unlocked one only raises the level-up flag. Saves.
    void GainMat(int i, int n);
    // Records the level for the selected group skill when it is higher; saves then only.
    void CheckMaxLevel(int level);
    int GetMaxLevel(int i);

private:
    // Whether i is within the lists; logs a caller's error otherwise.
    bool checkIndex(int i, const char* operation) const;
    void fillMaxLevel();
    // The group's configuration, looked up on first use.
    std::shared_ptr<SkillGroupData> groupData() const;
    mutable std::shared_ptr<SkillGroupData> _groupData;
    std::vector<std::pair<int, GroupIndexListener>> onChangeGroupIndexCB;
    int nextListener_ = 0;
};
