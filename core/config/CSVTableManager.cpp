/*
 * Cuts the text of an asset into rows and passes them to the table's own LoadTable.
 */
#include "core/config/CSVTableManager.h"

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/resources/Resources.h"

bool CSVTableManager::LoadTable(std::string_view path, CSVTable& table) {
    // A name set beforehand stays, so errors can name the owner's field instead of the path.
    if (table.TableName().empty()) table.SetTableName(std::string(path));
    const auto text = engine::Resources::loadText(path);
    if (!text) {
        engine::Log::error("Table text asset not found: " + std::string(path));
        return false;
    }
    LoadTableDirectly(*text, table);
    return true;
}

void CSVTableManager::LoadTableDirectly(std::string_view text, CSVTable& table) {
    std::vector<std::string> rows;
    std::string row;
    for (const char c : text) {
        if (c == '\r') continue;
        if (c == '\n') {
            rows.push_back(std::move(row));
            row.clear();
        } else {
            row.push_back(c);
        }
    }
    // Keeps a last line that has no line feed; after a final line feed it adds an empty row, so
    // "a\nb\n" gives three rows.
    rows.push_back(std::move(row));
    table.LoadTable(rows);
}
