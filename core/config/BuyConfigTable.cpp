#include "core/config/BuyConfigTable.h"

#include "core/config/CSVRow.h"
#include "core/config/CSVTableChecks.h"

void BuyConfigTable::LoadTable(const std::vector<std::string>& rows) {
    CSVTable::LoadTable(rows);
    ReadRows(rows, 2, [&](CSVRow& row) {
        auto data = std::make_shared<BuyConfigData>();
        data->BuyLevel = row.getInt(0, "BuyLevel");
        data->BuyCost = row.getDouble(1, "BuyCost");
        if (row.ok() && !(data->BuyCost >= 0)) row.fail("BuyCost", 1, "a price cannot be negative");
        if (!row.ok()) return;
        if (!tableDic.emplace(data->BuyLevel, data).second)
            logRepeatedKey(TableName(), row.rowIndex(), "BuyLevel", std::to_string(data->BuyLevel));
    });
    checkNumberedFromOne(TableName(), "BuyLevel", tableDic);
}

std::shared_ptr<BuyConfigTable::BuyConfigData> BuyConfigTable::GetBuyData(int buyLevel) const {
    const auto it = tableDic.find(buyLevel);
    return it == tableDic.end() ? nullptr : it->second;
}
