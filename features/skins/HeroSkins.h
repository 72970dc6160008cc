// The hero's skins as the save names them. The save's skin indexes are read through here wherever a
// panel or the fight uses them: an index outside the configured skin list reads as the first skin (0),
// with one warning for each reading, so a damaged or older save never reaches outside the list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "features/skins/HeroSkinData.h"

namespace HeroSkins {

// The configured skins in display order; empty when the configuration has none.
const std::vector<HeroSkinData::HeroInfo>& List();

// `index` when it names a configured skin; otherwise 0, with a warning naming `field`.
int Checked(int index, std::string_view field);

// The save's worn skin (`curHeroSkinIndex`) and the last skin announced as newly unlocked
// (`unlockSkinIndex`), both checked; 0 without a save record.
int WornIndex();
int UnlockedIndex();

// The configured skin at a checked index; none when the configuration has no skins.
const HeroSkinData::HeroInfo* At(int index);
// The worn skin's entry (At(WornIndex())).
const HeroSkinData::HeroInfo* Worn();

// An instance of a skin's model under `parent`, it and all its children on the interface layer; none
// (with a warning) when the model cannot be made.
engine::SceneObject* InstantiateOnUi(const std::string& model, engine::SceneObject& parent);

// Removes the models a panel stood under `holder`, keeping the lights placed beside them.
void RemoveModels(engine::SceneObject& holder);

}  // namespace HeroSkins
