// Checks shared by the tables keyed by a number that runs from 1 to N.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/base/Log.h"

// A repeated key: the first row stays.
inline void logRepeatedKey(const std::string& table, size_t row, std::string_view field,
                           const std::string& key) {
    engine::Log::error(table + ": row " + std::to_string(row) + ": repeated " + std::string(field) + " " +
                       key + "; the first row is kept");
}

// The keys should be exactly 1 to the number of rows; lookups of a missing number answer nothing.
template <class V>
void checkNumberedFromOne(const std::string& table, std::string_view field, const std::map<int, V>& rows) {
    int expected = 1;
    for (const auto& [key, value] : rows) {
        if (key != expected) {
            engine::Log::error(table + ": " + std::string(field) + " should run from 1 to " +
                               std::to_string(rows.size()) + " without gaps; found " + std::to_string(key) +
                               " where " + std::to_string(expected) + " was expected");
            return;
        }
        ++expected;
    }
}
