#include "features/school/SchoolManager.h"

#include "core/text/ExtensionLan.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(SchoolManager)

void SchoolManager::onCreate() {
    // Reached only through Instance(), which registers it.
    const auto loaded = engine::Resources::load<SchoolData>(kDataPath);
    if (!loaded) {
        engine::Log::error(std::string("The school configuration \"") + kDataPath + "\" is missing");
        return;
    }
    // The names are translated on a copy: the loaded asset is shared and stays as authored.
    data = std::make_shared<SchoolData>(*loaded);
    for (auto& disciple : data->disciple)
        if (!ExtensionLan::IsEmpty(disciple.name)) disciple.name = ExtensionLan::Lan(disciple.name);
    for (auto& mission : data->mission)
        if (!ExtensionLan::IsEmpty(mission.missionName)) mission.missionName = ExtensionLan::Lan(mission.missionName);
}
