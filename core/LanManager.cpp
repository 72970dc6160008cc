/*
 * Picks a table by LangCode and passes the key on to it; with no table to ask, it logs the key and
 * hands it back as the text.
 */
#include "core/LanManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(LanManager)

engine::Ref<LanManager> LanManager::Instance;
std::string LanManager::LangCode = "en";

void LanManager::onCreate() {
    Instance = this;
}

std::string LanManager::Get(std::string_view lanKey) const {
    // Points at the member rather than the table, so an unknown language code (null here) stays
    // distinct from a table left unset.
    const std::shared_ptr<LanObject>* table = nullptr;
    if (LangCode == "zh-cn")
        table = &lanZh;
    else if (LangCode == "en")
        table = &lanEn;
    if (!table) {
        engine::Log::error("lanKey：" + std::string(lanKey));
        return std::string(lanKey);
    }
    // A table the scene left unset reads as an empty one.
    if (!*table) {
        engine::Log::warning("没有找到语言：" + std::string(lanKey));
        return std::string(lanKey);
    }
    return (*table)->Get(lanKey);
}
