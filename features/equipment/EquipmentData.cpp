/*
 * Builds an index from quality to position in the setup list and answers lookups from it. Init has
 * to run after the list is filled or changed, because the index holds positions, and before it
 * runs every lookup finds nothing.
 */
#include "features/equipment/EquipmentData.h"

#include "engine/base/Log.h"

void EquipmentData::Init() {
    qualitySetupDic.clear();
    for (size_t i = 0; i < qualitySetups.size(); ++i) {
        const auto& setup = qualitySetups[i];
        // emplace leaves an existing key alone: for White, Gold, White the index holds 0 and 1,
        // and the third setup is logged.
        if (qualitySetupDic.emplace(setup.qualityLevel, i).second) continue;
        const std::string stack =
            engine::Log::context().empty() ? "EquipmentData.Init" : engine::Log::context();
        engine::Log::error(setup.equipmentName + "\r\n" + "Equipment " + Identity + ": quality " +
                               std::string(engine::enumName(setup.qualityLevel)) +
                               " is already set up; the first entry stays" + "\r\n" + stack,
                           stack);
    }
}

const EquipmentData::QualitySetup* EquipmentData::FindQualityByLevel(QualityLevel level) const {
    const auto it = qualitySetupDic.find(level);
    return it == qualitySetupDic.end() ? nullptr : &qualitySetups[it->second];
}
