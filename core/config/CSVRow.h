// One data row of a comma-separated table, split at ','. The getters read a field and, on the first
// field that does not parse, log the table, row and field and mark the row bad; the table then skips it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Reflect.h"

class CSVRow {
public:
    CSVRow(std::string tableName, size_t rowIndex, std::string_view text);

    size_t size() const { return fields_.size(); }
    const std::string& text(size_t column) const;
    bool isEmpty(size_t column) const { return column >= fields_.size() || fields_[column].empty(); }

    // Marks the row bad when it has fewer fields than `count`.
    bool require(size_t count);

    int getInt(size_t column, std::string_view field);
    // A whole number from min to max; anything else marks the row bad and gives min.
    int getIntIn(size_t column, std::string_view field, int min, int max);
    double getDouble(size_t column, std::string_view field);
    float getFloat(size_t column, std::string_view field);
    bool getBool(size_t column, std::string_view field);
    // Numbers separated by '#'; an empty text is an empty list.
    std::vector<float> getFloatList(size_t column, std::string_view field);

    template <class E>
    E getEnum(size_t column, std::string_view field) {
        if (auto v = engine::enumParse<E>(text(column))) return *v;
        fail(field, column, "\"" + text(column) + "\" is no member name");
        return E{};
    }

    // Marks the row bad with a problem of the row as a whole or of one field.
    void fail(std::string_view field, size_t column, std::string_view problem);
    void failRow(std::string_view problem);

    bool ok() const { return ok_; }
    size_t rowIndex() const { return rowIndex_; }

private:
    std::string tableName_;
    size_t rowIndex_;
    std::vector<std::string> fields_;
    bool ok_ = true;
};
