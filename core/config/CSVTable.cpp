#include "core/config/CSVTable.h"

void CSVTable::LoadTable(const std::vector<std::string>&) {}
