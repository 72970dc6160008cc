// The base of every comma-separated table: a table reads the rows of one text (row 0 is the header).
#pragma once

#include <functional>
#include <string>
#include <vector>

class CSVRow;

class CSVTable {
public:
    virtual ~CSVTable() = default;

    // Reads rows 1 to the last; the base reads nothing.
    virtual void LoadTable(const std::vector<std::string>& rows);

    // The name used in error messages (the asset path, or the owner's field that holds the text).
    const std::string& TableName() const { return tableName_; }
    void SetTableName(std::string name) { tableName_ = std::move(name); }
    // How many data rows the last read refused (too short, or marked bad).
    int RefusedRows() const { return refusedRows_; }

protected:
    // Whether an empty text line counts as a row (and is logged as too short) or is passed over.
    enum class EmptyRows { Read, Skip };

    // Hands every data row with at least `minFields` fields to `read`; a shorter row is logged and
    // skipped. `read` marks a row bad through the row's own getters and checks.
    void ReadRows(const std::vector<std::string>& rows, size_t minFields,
                  const std::function<void(CSVRow&)>& read, EmptyRows empty = EmptyRows::Read);

private:
    std::string tableName_;
    int refusedRows_ = 0;
};
