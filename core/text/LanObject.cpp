#include "core/text/LanObject.h"

#include "engine/base/Log.h"
#include "engine/base/Utf.h"

std::string LanObject::Get(std::string_view key) const {
    const std::string wanted = engine::trim(key);
    for (const LanKV& entry : listLan)
        if (engine::trim(entry.key) == wanted) return entry.content;
    engine::Log::warning("没有找到语言：" + std::string(key));
    return std::string(key);
}
