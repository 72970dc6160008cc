/*
 * Answers text lookups from one of two tables, chosen at each call by the current language code.
 * The manager's reference and the code share one service slot, which the static accessors read.
 * Registered texts wait in dicText under their component's id until UpdateTextAll sets them again
 * or DelText removes them.
 */
#include "core/text/LanManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Services.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

REGISTER_COMPONENT(LanManager)

namespace {
struct LanState {
    engine::Ref<LanManager> instance;
    std::string langCode = "en";
};
}  // namespace

engine::Ref<LanManager>& LanManager::Instance() {
    return engine::Services::current().slot<LanState>().instance;
}

std::string& LanManager::LangCode() {
    return engine::Services::current().slot<LanState>().langCode;
}

void LanManager::onCreate() {
    world().services().slot<LanState>().instance = this;
}

std::string LanManager::Get(std::string_view lanKey) const {
    const std::shared_ptr<LanObject>* table = nullptr;
    if (LangCode() == "zh-cn")
        table = &lanZh;
    else if (LangCode() == "en")
        table = &lanEn;
    // Only "zh-cn" and "en" have a table; any other code logs an error and shows the key.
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

void LanManager::AddText(engine::Text* text, std::string str) {
    if (!text) return;
    // Texts destroyed without unregistering leave dead entries; drop them as new ones come.
    std::erase_if(dicText, [](const auto& entry) { return !entry.second.text; });
    dicText.try_emplace(text->instanceId(), TextKey{engine::Ref<engine::Text>(text), std::move(str)});
}

void LanManager::DelText(engine::Text* text) {
    if (text) dicText.erase(text->instanceId());
}

void LanManager::UpdateTextAll() {
    for (auto& [id, entry] : dicText)
        if (engine::Text* text = entry.text.get()) text->setText(Get(entry.key));
    // A second call changes nothing until texts are registered again through AddText.
    dicText.clear();
}
