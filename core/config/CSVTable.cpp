/*
 * Hands each data row that has enough fields to a reader callback and counts the rows refused on
 * the way.
 */
#include "core/config/CSVTable.h"

#include "core/config/CSVRow.h"

void CSVTable::LoadTable(const std::vector<std::string>&) {}

void CSVTable::ReadRows(const std::vector<std::string>& rows, size_t minFields,
                        const std::function<void(CSVRow&)>& read, EmptyRows empty) {
    refusedRows_ = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
        if (empty == EmptyRows::Skip && rows[i].empty()) continue;
        CSVRow row(TableName(), i, rows[i]);
        if (row.require(minFields)) read(row);
        // Tested after the callback, so a short row and one the callback marked bad each count
        // once.
        if (!row.ok()) ++refusedRows_;
    }
}
