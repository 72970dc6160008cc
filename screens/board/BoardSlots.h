// What the storage grid and the equip row do alike: naming and colouring their slot objects, making a
// tile from the main screen's template, and the merge of two equal tiles into one of the next level.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/fighter/EquipGroup.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "skills/SkillGroupData.h"

class SkillGroup;
class UI_Main;
class UI_Skill;

namespace BoardSlots {

struct Look {
    std::shared_ptr<const engine::Sprite> unlocked;
    std::shared_ptr<const engine::Sprite> locked;
    const char* unlockedTag = nullptr;  // null: tags stay as the layout gives them
    const char* lockedTag = nullptr;
};

// Every child of the layout gets its index as its name; the first `count` are the unlocked slots.
std::vector<engine::Ref<engine::RectTransform>> SetUp(engine::SceneObject* content, int count,
                                                      const Look& look);

UI_Skill* CreateSkill(UI_Main* host, SkillGroup& group, int groupLv);
// A tile from `tileTemplate` under `parent`, filled (a challenge tile stands for one skill of the group).
UI_Skill* CreateSkill(const std::string& tileTemplate, engine::SceneObject& parent, SkillGroup& group,
                      int groupLv, bool challenge);

// Merges two tiles already out of their slots into a new tile of the next level that `place` puts
// into the merge slot; false, with nothing changed, when the two differ.
bool Merge(UI_Skill* first, UI_Skill* second, engine::RectTransform* mergeSlot, UI_Main* host,
           const std::function<UI_Skill*(SkillGroup&, int)>& place);

// The player's record of a group, or none.
SkillGroup* GroupOf(SkillGroupData::GroupType type);

// What a row of tiles gives the hero: slot to the tile's merge level and the player's group.
std::map<int, EquipGroup> EquipGroupsOf(const std::map<int, engine::Ref<UI_Skill>>& tiles);

}  // namespace BoardSlots
