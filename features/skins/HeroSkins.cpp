/*
 * Turns the skin indexes kept in the save into entries of the configured list, and places or
 * clears skin models. Index reads go through Checked, so callers get a usable position or, with no
 * skins configured, a null entry from At.
 */
#include "features/skins/HeroSkins.h"

#include <string>

#include "core/GameManager.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/AdditionSaveData.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"

namespace HeroSkins {

namespace {

// Null before a GameManager exists; the index readers then give 0 without a warning.
const GameManager::AdditionSaveData* record() {
    return GameManager::HasInstance() ? GameManager::Instance()->GetAdditionData() : nullptr;
}

constexpr int kUiLayer = 5;

void setLayerDeep(engine::SceneObject& object, int layer) {
    object.setLayer(layer);
    for (int i = 0; i < object.childCount(); ++i) setLayerDeep(*object.child(i), layer);
}

}  // namespace

const std::vector<HeroSkinData::HeroInfo>& List() {
    // Static, so that a reference to an empty list can be returned without a configuration.
    static const std::vector<HeroSkinData::HeroInfo> none;
    const auto config = GameConfigMgr::Instance()->gameConfig();
    return config && config->HeroSkinData ? config->HeroSkinData->HeroInfos : none;
}

int Checked(int index, std::string_view field) {
    // With 4 skins, 3 passes while 4 and -1 give 0. With no skins even 0 fails and is still
    // returned, so the result alone does not prove an entry exists.
    if (index >= 0 && index < static_cast<int>(List().size())) return index;
    engine::Log::warning("Hero skin " + std::string(field) + " = " + std::to_string(index) +
                         " is not a configured skin; the first skin is used");
    return 0;
}

int WornIndex() {
    const auto* r = record();
    return r ? Checked(r->curHeroSkinIndex, "curHeroSkinIndex") : 0;
}

int UnlockedIndex() {
    const auto* r = record();
    return r ? Checked(r->unlockSkinIndex, "unlockSkinIndex") : 0;
}

const HeroSkinData::HeroInfo* At(int index) {
    const auto& skins = List();
    // Tested before Checked, whose fallback 0 would index an empty list.
    if (skins.empty()) return nullptr;
    return &skins[static_cast<std::size_t>(Checked(index, "index"))];
}

const HeroSkinData::HeroInfo* Worn() {
    return At(WornIndex());
}

engine::SceneObject* InstantiateOnUi(const std::string& model, engine::SceneObject& parent) {
    engine::SceneObject* object = engine::Resources::instantiate(model, &parent);
    if (!object) {
        engine::Log::warning("No hero model " + model);
        return nullptr;
    }
    setLayerDeep(*object, kUiLayer);
    return object;
}

void RemoveModels(engine::SceneObject& holder) {
    // Runs from the last child down, so a removal cannot shift the ones still to visit. Only
    // direct children are tested, and the match is case-sensitive: "Spot Light" stays, "light"
    // goes.
    for (int i = holder.childCount() - 1; i >= 0; --i) {
        engine::SceneObject* child = holder.child(i);
        if (child->name().find("Light") == std::string::npos) holder.world().destroy(child);
    }
}

}  // namespace HeroSkins
