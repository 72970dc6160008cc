// The stage levels, by level number, from "Config/Table/SceneLevelTable".
// Columns: LevelID, spawn set identity, isBossLevel, sceneLevelMulti, RewardMoney, DropUid.
#pragma once

#include <memory>

#include "core/config/CSVTable.h"
#include "core/config/NumberedRows.h"
#include "core/config/SceneLevelData.h"

class SceneLevelTable : public CSVTable {
public:
    void LoadTable(const std::vector<std::string>& rows) override;

    // The number of levels loaded; levels run from 1 to it.
    int maxSceneLevel() const { return tableDic.count(); }
    // The level's row, or nothing when the table lacks it.
    std::shared_ptr<SceneLevelData> FindSceneLevelData(int level) const;

private:
    NumberedRows<SceneLevelData> tableDic;
};
