// A group skill's star table. Columns: starLevel, move identity, needMat, BaseHealth, BaseAttack,
// buff kind (empty for none), buff parameters separated by '#', offlineBonus (optional, 1 without).
#pragma once

#include "core/config/CSVTable.h"
#include "skills/SkillGroupData.h"

class SingleSkillTable : public CSVTable {
public:
    void LoadTable(const std::vector<std::string>& rows) override;
    const std::vector<SkillGroupData::SingleSkillData>& GetSingelSkillDatas() const { return tableDatas; }

private:
    std::vector<SkillGroupData::SingleSkillData> tableDatas;
};
