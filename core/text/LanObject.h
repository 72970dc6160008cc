// One language table: the Chinese display text is the key, the content is the text in this language.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Reflect.h"

class LanObject {
public:
    class LanKV {
    public:
        std::string key;
        std::string content;
        FIELDS(engine::NoBase, key, content)
    };

    std::string Id;
    std::string Title = "英语";
    std::vector<LanKV> listLan;

    // The content of the first entry whose key matches, both sides trimmed of white space; the key
    // itself (with a warning) when the table lacks it.
    std::string Get(std::string_view key) const;

    FIELDS(engine::NoBase, Id, Title, listLan)
};
