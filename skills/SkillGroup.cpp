/*
 * Keeps the player's progress in one skill group and applies rewards, upgrades and selection to
 * it. The saved lists run in parallel, one entry per group skill, while costs, moves and icons
 * come from the shared configuration that groupData looks up and caches. GainMat adds fragments
 * and calls SkillLevelUp itself for the first star; later stars need their own call. Both reach
 * out to the hero, the player record or the main screen only when these exist, so the record also
 * works without a battle.
 */
#include "skills/SkillGroup.h"

#include <algorithm>
#include <climits>

#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "core/GameManager.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/PlayerSaveData.h"
#include "core/ui/MainScreen.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "screens/main/UI_Main.h"

namespace {

int groupSkillCount(const std::shared_ptr<SkillGroupData>& data) {
    return data ? static_cast<int>(data->groupSkillDatas.size()) : 0;
}

// The hero's status, when the battle has a hero.
CStatus* heroStatus() {
    if (!BattleManager::HasInstance()) return nullptr;
    const CControler* hero = BattleManager::Instance()->playerCtl.get();
    return hero ? hero->Status() : nullptr;
}

void save() {
    if (GameManager::HasInstance()) GameManager::Instance()->Save();
}

}  // namespace

std::shared_ptr<SkillGroupData> SkillGroup::groupData() const {
    // Only a found configuration is kept; after a failed lookup the next call searches again.
    if (!_groupData)
        _groupData = GameConfigMgr::Instance()->FindSkillGroup(SkillGroupData::GroupType(groupType));
    return _groupData;
}

SkillGroup SkillGroup::GetDefault(SkillGroupData::GroupType type) {
    SkillGroup group;
    group.groupIndex = 0;
    // The type has to be set before groupData runs, because the lookup uses it and keeps the
    // result: a record for group B asked too early would hold on to group A's configuration.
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
    // Without a configuration count is 0 and every groupIndex fails here, so data is not null in
    // the loop below.
    if (groupIndex < 0 || groupIndex >= count) {
        problem = "groupIndex " + std::to_string(groupIndex) + " outside the group";
        return false;
    }
    const auto sized = [&](const std::vector<int>& list) { return static_cast<int>(list.size()) == count; };
    // An empty skillMaxLevel is accepted, since fillMaxLevel creates the list on first use.
    if (!sized(skillStarLevel) || !sized(skillStarMats) ||
        (!skillMaxLevel.empty() && !sized(skillMaxLevel))) {
        problem = "lists without one entry per group skill";
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const int rows = data->MaxStarLevel(i);
        // The upper limit applies only when star rows exist: with 5 rows star 6 is refused, with
        // none any star from 0 up passes.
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

// INT_MAX stands for "no next star", whether the index is bad, the last star is reached or the row
// is absent. At star 2 of 5 the cost is read from the row with starLevel 3.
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
    // Fragments can saturate at 2147483647, the same number as the "no next star" result; without
    // the first test a full pile at the last star would count as payable.
    return need != INT_MAX && skillStarMats[i] >= need;
}

// ---------------------------------------------------------------------------------------------
// State and rows

bool SkillGroup::checkIndex(int i, const char* operation) const {
    // Both lists are checked, because callers go on to index either of them without a further
    // test.
    if (i >= 0 && i < static_cast<int>(skillStarLevel.size()) && i < static_cast<int>(skillStarMats.size()))
        return true;
    engine::Log::error(std::string("SkillGroup.") + operation + ": no group skill " + std::to_string(i) +
                       " in group " + std::to_string(groupType));
    return false;
}

int SkillGroup::GetStarLevel(int i) const {
    return checkIndex(i, "GetStarLevel") ? skillStarLevel[i] : 0;
}

int SkillGroup::GetCurMat(int i) const {
    return checkIndex(i, "GetCurMat") ? skillStarMats[i] : 0;
}

int SkillGroup::MaxStarLevel(int i) const {
    const auto data = groupData();
    return data ? data->MaxStarLevel(i) : 0;
}

const SkillGroup::Row* SkillGroup::GetSingleSkillData(int i) const {
    if (!checkIndex(i, "GetSingleSkillData")) return nullptr;
    return GetSingleSkillData(i, std::max(skillStarLevel[i], 1));
}

const SkillGroup::Row* SkillGroup::GetSingleSkillData(int i, int star) const {
    const auto data = groupData();
    return data ? data->GetSingleSkillData(i, star) : nullptr;
}

std::shared_ptr<SkillData> SkillGroup::GetSkillData(int i) const {
    if (i < 0 || i >= static_cast<int>(skillStarLevel.size())) return nullptr;
    // A locked skill asks for star 0, which finds no row as long as the table numbers its stars
    // from 1.
    return GetSkillData(i, skillStarLevel[i]);
}

std::shared_ptr<SkillData> SkillGroup::GetSkillDataOrDefault(int i) const {
    if (i < 0 || i >= static_cast<int>(skillStarLevel.size())) return nullptr;
    return GetSkillData(i, std::max(skillStarLevel[i], 1));
}

std::shared_ptr<SkillData> SkillGroup::GetSkillData(int i, int star) const {
    const Row* row = GetSingleSkillData(i, star);
    return row ? row->skillData : nullptr;
}

std::string SkillGroup::GetIcon(int i) const {
    const auto data = groupData();
    if (!data || i < 0 || i >= groupSkillCount(data)) return {};
    return data->groupSkillDatas[i].groupSkillIcon;
}

// ---------------------------------------------------------------------------------------------
// Selection

bool SkillGroup::ChangeGroupIndex(int i) {
    if (!isGroupUnlock(i)) return false;
    // The selection is stored before the listeners run, so one that reads the record back sees the
    // new skill.
    groupIndex = i;
    // A listener may register or remove listeners; walk a copy.
    const auto listeners = onChangeGroupIndexCB;
    for (const auto& [handle, listener] : listeners)
        if (listener) listener(SkillGroupData::GroupType(groupType), i);
    return true;
}

int SkillGroup::AddGroupIndexCB(GroupIndexListener listener) {
    // Handles count up from 1 and are not reused after a removal, so an old handle cannot remove a
    // newer listener.
    onChangeGroupIndexCB.emplace_back(++nextListener_, std::move(listener));
    return nextListener_;
}

void SkillGroup::RemoveGroupIndexCB(int handle) {
    std::erase_if(onChangeGroupIndexCB, [&](const auto& entry) { return entry.first == handle; });
}

// ---------------------------------------------------------------------------------------------
// Progress

void SkillGroup::SkillLevelUp(int i) {
    if (checkIndex(i, "SkillLevelUp")) {
        int star = skillStarLevel[i];
        if (star < MaxStarLevel(i)) {
            const int need = GetNextNeedMat(i);
            const int have = skillStarMats[i];
            if (have >= need) {
                // One call buys one star at most: 70 fragments at a cost of 30 leave 40, even if
                // those would pay for the next star too.
                skillStarMats[i] = have - need;
                ++star;
            }
        }
        skillStarLevel[i] = star;
    }
    // This runs after the star is written, because the hero's health and power are recalculated
    // from it.
    if (CStatus* status = heroStatus()) {
        status->CalculateSkillHealth();
        status->RefreshPower();
    }
    if (GameManager::HasInstance()) GameManager::Instance()->SyncHaveItemLevelUp();
}

void SkillGroup::GainMat(int i, int n) {
    if (!checkIndex(i, "GainMat")) return;
    // Fragments saturate rather than wrap.
    const long long total = std::clamp(static_cast<long long>(skillStarMats[i]) + n, 0LL, 2147483647LL);
    // The sum is taken in long long: 2147483000 held plus 1000 gained is clamped to 2147483647,
    // and a negative n stops at 0.
    skillStarMats[i] = static_cast<int>(total);
    const int need = GetNextNeedMat(i);
    const int star = skillStarLevel[i];
    GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    auto* player = game ? game->GetPlayerData() : nullptr;
    if (total >= need && star == 0) {
        // The unlock cost is deducted here, so 25 fragments at a cost of 20 leave star 1 and 5
        // fragments.
        SkillLevelUp(i);
        const auto data = groupData();
        // This has to stay in the form NewSkillMark::Parse reads: group B with i 2 gives "B#2".
        const std::string mark =
            std::string(engine::enumName(data ? data->groupType : SkillGroupData::GroupType(groupType))) +
            "#" + std::to_string(i);
        if (player) player->newSkillHint.push_back(mark);
        UI_Main* main = findMainScreen<UI_Main>();
        if (main) main->AddNewSkillShow(mark);
    } else if (skillStarMats[i] >= GetNextNeedMat(i) && player) {
        // Star and fragments stay as they are; the upgrade itself waits for a SkillLevelUp call.
        player->haveItemLevelUp = true;
    }
    save();
}

void SkillGroup::fillMaxLevel() {
    // A list that already has entries is left alone, so recorded levels are not reset.
    if (!skillMaxLevel.empty()) return;
    skillMaxLevel.assign(groupSkillCount(groupData()), 0);
}

void SkillGroup::CheckMaxLevel(int level) {
    fillMaxLevel();
    if (groupIndex < 0 || groupIndex >= static_cast<int>(skillMaxLevel.size())) {
        engine::Log::error("SkillGroup.CheckMaxLevel: no group skill " + std::to_string(groupIndex));
        return;
    }
    // With 12 recorded, a level of 9 or 12 returns without a save, while 13 is stored and written.
    if (skillMaxLevel[groupIndex] >= level) return;
    skillMaxLevel[groupIndex] = level;
    save();
}

int SkillGroup::GetMaxLevel(int i) {
    fillMaxLevel();
    if (i < 0 || i >= static_cast<int>(skillMaxLevel.size())) {
        engine::Log::error("SkillGroup.GetMaxLevel: no group skill " + std::to_string(i));
        return 0;
    }
    return skillMaxLevel[i];
}
