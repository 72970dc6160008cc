/*
 * Reads the price of each buy level into numbered rows that GetBuyData() looks up. Rows that fail
 * a check are left out, and the numbering is checked once all are in.
 */
#include "core/config/BuyConfigTable.h"

#include "core/config/CSVRow.h"

void BuyConfigTable::LoadTable(const std::vector<std::string>& rows) {
    CSVTable::LoadTable(rows);
    ReadRows(rows, 2, [&](CSVRow& row) {
        auto data = std::make_shared<BuyConfigData>();
        data->BuyLevel = row.getInt(0, "BuyLevel");
        data->BuyCost = row.getDouble(1, "BuyCost");
        if (row.ok() && !(data->BuyCost >= 0)) row.fail("BuyCost", 1, "a price cannot be negative");
        if (!row.ok()) return;
        tableDic.add(TableName(), row.rowIndex(), "BuyLevel", data->BuyLevel, data);
    });
    // MaxBuyLevel() returns the row count, which equals the highest level only while levels run
    // from 1 without gaps.
    tableDic.checkFromOne(TableName(), "BuyLevel");
}

std::shared_ptr<BuyConfigTable::BuyConfigData> BuyConfigTable::GetBuyData(int buyLevel) const {
    return tableDic.find(buyLevel);
}
