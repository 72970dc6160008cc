/*
 * Loads the star rows of a group's skills and answers lookups on them. LoadSingleSkillData
 * replaces the whole row list, so pointers from GetSingleSkillData taken earlier no longer hold
 * after it.
 */
#include "skills/SkillGroupData.h"

#include "core/config/CSVTableManager.h"
#include "skills/SingleSkillTable.h"

void SkillGroupData::GroupSkillData::LoadSingleSkillData() {
    if (SingleSkillListTable.empty()) return;
    SingleSkillTable table;
    // A missing table is logged by the table manager; the authored rows then stay.
    if (CSVTableManager::Instance()->LoadTable(SingleSkillListTable, table))
        starSkillList = table.GetSingelSkillDatas();
}

int SkillGroupData::MaxStarLevel(int index) const {
    if (index < 0 || index >= static_cast<int>(groupSkillDatas.size())) return 0;
    return static_cast<int>(groupSkillDatas[index].starSkillList.size());
}

const SkillGroupData::SingleSkillData* SkillGroupData::GetSingleSkillData(int index, int starLevel) const {
    if (index < 0 || index >= static_cast<int>(groupSkillDatas.size())) return nullptr;
    // Rows are matched by their starLevel and not by position, so their order does not matter
    // unless a level appears twice.
    for (const auto& row : groupSkillDatas[index].starSkillList)
        if (row.starLevel == starLevel) return &row;
    return nullptr;
}
