/*
 * Turns the text rows of a star table into SingleSkillData entries, kept in row order. Each row is
 * read column by column, checked, linked to its move by identity and then appended, so the
 * configured moves have to be loaded before this runs.
 */
#include "skills/SingleSkillTable.h"

#include "core/config/CSVRow.h"
#include "core/config/GameConfigMgr.h"
#include "engine/base/Log.h"

void SingleSkillTable::LoadTable(const std::vector<std::string>& rows) {
    CSVTable::LoadTable(rows);
    ReadRows(rows, 6, [&](CSVRow& row) {
        SkillGroupData::SingleSkillData data;
        data.starLevel = row.getInt(0, "starLevel");
        const std::string& skillId = row.text(1);
        data.needMat = row.getInt(2, "needMat");
        data.BaseHealth = row.getDouble(3, "BaseHealth");
        data.BaseAttack = row.getDouble(4, "BaseAttack");
        if (!row.isEmpty(5)) {
            data.buffData.buffType = row.getEnum<CBuffType>(5, "buffData.buffType");
            if (row.require(7)) data.buffData.buffParams = row.getFloatList(6, "buffData.buffParams");
        }
        if (row.size() >= 8) data.offlineBonus = row.getDouble(7, "offlineBonus");
        // A row whose reads failed is dropped here, before the parameter check and the move lookup
        // can use half-read values.
        if (!row.ok()) return;
        data.buffData.CheckParams(TableName() + ": row " + std::to_string(row.rowIndex()));
        data.skillData = GameConfigMgr::Instance()->FindSkillData(skillId);
        // A row without a move stays in place so the star numbers keep counting; the fight checks it.
        if (!data.skillData)
            engine::Log::error(TableName() + ": row " + std::to_string(row.rowIndex()) +
                               ": field skillData (column 1): no skill \"" + skillId + "\"");
        // An empty buff column leaves buffData at its defaults, and a seven-column row keeps
        // offlineBonus at 1.
        tableDatas.push_back(std::move(data));
    });
}
