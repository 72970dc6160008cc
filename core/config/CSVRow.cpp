/*
 * Splits one table line into fields and converts them on request. The getters do not throw: a bad
 * cell logs an error, marks the row as failed and yields a fallback value, so a loader can read
 * all its columns and test ok() once before keeping the result. The failed state is never cleared,
 * and only the first problem is logged.
 */
#include "core/config/CSVRow.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Number.h"

namespace {
// text() returns a reference, so a missing column needs an empty string that outlives the call.
const std::string kNoText;

// Empty parts are kept, so columns hold their places: "a,,b" gives three parts and an empty text
// gives one. Quotes have no special meaning, so a comma inside them still separates.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.emplace_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return parts;
}

// Only `a` is lowered, so `b` must be given in lower case. Just the letters A to Z are folded,
// independent of the locale.
bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? char(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}
}  // namespace

CSVRow::CSVRow(std::string tableName, size_t rowIndex, std::string_view text)
    : tableName_(std::move(tableName)), rowIndex_(rowIndex), fields_(split(text, ',')) {}

const std::string& CSVRow::text(size_t column) const {
    return column < fields_.size() ? fields_[column] : kNoText;
}

// Returns the state of the whole row, so it is also false after an earlier failure.
bool CSVRow::require(size_t count) {
    if (fields_.size() < count)
        failRow("expected at least " + std::to_string(count) + " fields, found " +
                std::to_string(fields_.size()));
    return ok_;
}

// The 0 after a failure looks like a real value; only ok() tells them apart.
int CSVRow::getInt(size_t column, std::string_view field) {
    if (auto v = engine::parseInt(text(column))) return *v;
    fail(field, column, "\"" + text(column) + "\" is not a whole number");
    return 0;
}

// A 7 where 1 to 5 is allowed fails the row and returns 1. Once the row has failed, the result is
// `min` even for a good cell, so callers can convert it without leaving the range.
int CSVRow::getIntIn(size_t column, std::string_view field, int min, int max) {
    const int value = getInt(column, field);
    if (ok_ && value >= min && value <= max) return value;
    if (ok_)
        fail(field, column,
             std::to_string(value) + " is not " + std::to_string(min) + " to " + std::to_string(max));
    return min;
}

// The finite test keeps infinities and NaN out of the tables, even where the parser accepts them.
double CSVRow::getDouble(size_t column, std::string_view field) {
    if (auto v = engine::parseDouble(text(column)); v && std::isfinite(*v)) return *v;
    fail(field, column, "\"" + text(column) + "\" is not a number");
    return 0;
}

float CSVRow::getFloat(size_t column, std::string_view field) {
    if (auto v = engine::parseFloat(text(column)); v && std::isfinite(*v)) return *v;
    fail(field, column, "\"" + text(column) + "\" is not a number");
    return 0;
}

bool CSVRow::getBool(size_t column, std::string_view field) {
    const std::string& t = text(column);
    if (equalsNoCase(t, "true")) return true;
    if (equalsNoCase(t, "false")) return false;
    fail(field, column, "\"" + t + "\" is neither true nor false");
    return false;
}

// "1#2.5#3" gives three values, and an empty cell gives an empty list without failing the row. At
// a bad part the values before it are still returned, so the list counts only while ok() holds.
std::vector<float> CSVRow::getFloatList(size_t column, std::string_view field) {
    std::vector<float> values;
    if (isEmpty(column)) return values;
    for (const auto& part : split(text(column), '#')) {
        if (auto v = engine::parseFloat(part); v && std::isfinite(*v)) {
            values.push_back(*v);
        } else {
            fail(field, column, "\"" + part + "\" in \"" + text(column) + "\" is not a number");
            break;
        }
    }
    return values;
}

void CSVRow::fail(std::string_view field, size_t column, std::string_view problem) {
    if (!ok_) return;  // one message per row: the row is skipped anyway
    ok_ = false;
    engine::Log::error(tableName_ + ": row " + std::to_string(rowIndex_) + ": field " + std::string(field) +
                       " (column " + std::to_string(column) + "): " + std::string(problem) + "; row skipped");
}

// For problems of the row as a whole, where no single column is to blame. It shares the failed
// state with fail(), so whichever comes first is the one logged.
void CSVRow::failRow(std::string_view problem) {
    if (!ok_) return;
    ok_ = false;
    engine::Log::error(tableName_ + ": row " + std::to_string(rowIndex_) + ": " + std::string(problem) +
                       "; row skipped");
}
