// The order of the equipment bag.
#pragma once

#include "engine/base/Json.h"
#include "engine/base/Reflect.h"

NAMED_ENUM(SortType, int, SortByEquip = 0, SortByQuality = 1)

// A save file's number is taken as it is; the record's check after reading replaces a value that is
// no member.
inline void readJsonValue(const engine::Json& j, SortType& out, engine::JsonReader& r) {
    if (j.is_number_integer())
        out = static_cast<SortType>(j.get<long long>());
    else if (j.is_string() && engine::enumParse<SortType>(j.get<std::string>()))
        out = *engine::enumParse<SortType>(j.get<std::string>());
    else
        r.fail("expected a sort order");
}
