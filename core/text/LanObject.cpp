#include "core/text/LanObject.h"

#include "engine/base/Log.h"
#include "engine/base/Utf.h"

std::string LanObject::Get(std::string_view key) const {
    const std::string_view wanted = engine::trimmedView(key);
    for (const LanKV& entry : listLan) {
        // Trimming only cuts a key down to a part of it: a key of the asked length matches only as it
        // stands, a shorter one or one without the asked text in it never.
        const std::string_view k = entry.key;
        if (k.size() == wanted.size()
                ? k == wanted
                : k.size() > wanted.size() && k.find(wanted) != std::string_view::npos &&
                      engine::trimmedView(k) == wanted)
            return entry.content;
    }
    engine::Log::warning("没有找到语言：" + std::string(key));
    return std::string(key);
}
