// The challenge screen's equip row: up to five tiles dragged in from the challenge grid. Nothing here is
// saved; every equip change is told to the fight at once, which takes the hero's skills from here.
#pragma once

#include <map>
#include <vector>

#include "combat/fighter/EquipGroup.h"
#include "engine/scene/Ref.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "screens/board/UI_Skill.h"

class UI_ChallengeEquipment {
public:
    engine::Ref<engine::HorizontalLayoutGroup> content;
    std::vector<engine::Ref<engine::RectTransform>> equipSlots;
    std::map<int, engine::Ref<UI_Skill>> equipSkills;
    int SlotCount = 0;

    // Names every slot of the row by its index; all are open.
    void SetupEquip() { SyncEquipSlotCount(); }
    bool isSlotEmpty(int slot) const;
    UI_Skill* SkillAt(int slot) const;
    // Takes the tile out of the slot (it stays where it is) and tells the fight.
    void UnequipSkill(int slot);
    // Puts the tile into the slot, unequipping what was there, and tells the fight.
    void EquipSkill(int slot, UI_Skill* tile);
    void SwitchEquip(int a, int b);

    // The filled slots as the hero fights them.
    std::map<int, EquipGroup> GetEquipGroup() const;

private:
    void SyncEquipSlotCount();
};
