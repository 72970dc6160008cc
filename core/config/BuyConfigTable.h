// Skill prices by buy (inner-power) level, from "Config/Table/BuyConfig". Columns: BuyLevel, BuyCost.
#pragma once

#include <memory>

#include "core/config/CSVTable.h"
#include "core/config/NumberedRows.h"

class BuyConfigTable : public CSVTable {
public:
    class BuyConfigData {
    public:
        int BuyLevel = 0;
        double BuyCost = 0;  // price of one skill bought at this level
        int NeedMat = 3;     // inner-power material the next buy level needs; not read from the table
    };

    void LoadTable(const std::vector<std::string>& rows) override;

    int MaxBuyLevel() const { return tableDic.count(); }
    // The row, or nothing when absent.
    std::shared_ptr<BuyConfigData> GetBuyData(int buyLevel) const;

private:
    NumberedRows<BuyConfigData> tableDic;
};
