/*
 * Turns the rows of the stage-level table into shared records kept by level number. Each row is
 * joined while it is read to its spawn set from GameConfigMgr, so the spawn sets have to be there
 * before this table loads.
 */
#include "core/config/SceneLevelTable.h"

#include "core/config/CSVRow.h"
#include "core/config/GameConfigMgr.h"
#include "engine/base/Log.h"

void SceneLevelTable::LoadTable(const std::vector<std::string>& rows) {
    CSVTable::LoadTable(rows);
    const auto readLevel = [&](CSVRow& row) {
        auto data = std::make_shared<SceneLevelData>();
        data->LevelID = row.getInt(0, "LevelID");
        const std::string& spawnId = row.text(1);
        data->isBossLevel = row.getBool(2, "isBossLevel");
        data->sceneLevelMulti = row.getFloat(3, "sceneLevelMulti");
        data->RewardMoney = row.getDouble(4, "RewardMoney");
        data->DropUid = row.text(5);
        // Nothing of a row that failed to read is stored, and its spawn set is not looked up.
        if (!row.ok()) return;
        data->levelSpawnData = GameConfigMgr::Instance()->FindSpawnData(spawnId);
        // A missing spawn set costs only a warning: the level is still added, with a null
        // levelSpawnData that users have to test.
        if (!data->levelSpawnData)
            engine::Log::warning(TableName() + ": row " + std::to_string(row.rowIndex()) +
                                 ": no spawn set \"" + spawnId + "\"");
        tableDic.add(TableName(), row.rowIndex(), "LevelID", data->LevelID, data);
    };
    ReadRows(rows, 6, readLevel, EmptyRows::Skip);  // this table alone allows empty rows
    // maxSceneLevel() gives the count as the highest level, which holds only for numbers without a
    // gap: levels 1, 2 and 4 would give 3.
    tableDic.checkFromOne(TableName(), "LevelID");
}

std::shared_ptr<SceneLevelData> SceneLevelTable::FindSceneLevelData(int level) const {
    return tableDic.find(level);
}
