// Feeds the text of a table to a table object: carriage returns removed, rows split at line feeds.
#pragma once

#include <string_view>

#include "core/Singlton.h"
#include "core/config/CSVTable.h"

class CSVTableManager : public Singlton<CSVTableManager> {
public:
    // Loads the text asset at `path` and hands its text to LoadTableDirectly; a missing asset is logged,
    // leaves the table empty and answers false.
    bool LoadTable(std::string_view path, CSVTable& table);
    void LoadTableDirectly(std::string_view text, CSVTable& table);
};
