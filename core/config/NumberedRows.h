// The rows of a table keyed by a number that runs from 1 to N (buy levels, stage levels).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Log.h"

template <class Data>
class NumberedRows {
public:
    // A repeated number keeps the first row and logs the repeat.
    void add(const std::string& table, size_t row, std::string_view field, int number,
             std::shared_ptr<Data> data) {
        if (!rows_.emplace(number, std::move(data)).second)
            engine::Log::error(table + ": row " + std::to_string(row) + ": repeated " + std::string(field) +
                               " " + std::to_string(number) + "; the first row is kept");
    }

    // The numbers should be exactly 1 to the number of rows; lookups of a missing number answer nothing.
    void checkFromOne(const std::string& table, std::string_view field) const {
        int expected = 1;
        for (const auto& [number, data] : rows_) {
            if (number != expected) {
                engine::Log::error(table + ": " + std::string(field) + " should run from 1 to " +
                                   std::to_string(rows_.size()) + " without gaps; found " +
                                   std::to_string(number) + " where " + std::to_string(expected) +
                                   " was expected");
                return;
            }
            ++expected;
        }
    }

    int count() const { return static_cast<int>(rows_.size()); }

    // The row, or nothing when absent.
    std::shared_ptr<Data> find(int number) const {
        const auto it = rows_.find(number);
        return it == rows_.end() ? nullptr : it->second;
    }

private:
    std::map<int, std::shared_ptr<Data>> rows_;
};
