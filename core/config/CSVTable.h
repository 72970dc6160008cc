// The base of every comma-separated table: a table reads the rows of one text (row 0 is the header).
#pragma once

#include <string>
#include <vector>

class CSVTable {
public:
    virtual ~CSVTable() = default;

    // Reads rows 1 to the last; the base reads nothing.
    virtual void LoadTable(const std::vector<std::string>& rows);

    // The name used in error messages (the asset path, or the owner's field that holds the text).
    const std::string& TableName() const { return tableName_; }
    void SetTableName(std::string name) { tableName_ = std::move(name); }

private:
    std::string tableName_;
};
