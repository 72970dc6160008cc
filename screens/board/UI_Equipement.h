// The main screen's equip row: the unlocked equip slots, slot -> tile, its save list in the player
// record, and the hero's slot map kept in step (every equip teaches the hero the slot, every unequip
// takes it away). Made by the main screen at its start.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "combat/fighter/EquipGroup.h"
#include "engine/scene/Ref.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "skills/SkillGroupData.h"

class SkillGroup;
class UI_Main;
class UI_Skill;

class UI_Equipement {
public:
    engine::Ref<engine::HorizontalLayoutGroup> content;
    engine::Ref<UI_Main> HostUI;
    std::vector<engine::Ref<engine::RectTransform>> equipSlots;
    std::map<int, engine::Ref<UI_Skill>> equipSkills;
    int SlotCount = 0;
    std::map<int, float> emptySlotCounter;

    bool isSlotEmpty(int slot) const;
    UI_Skill* SkillAt(int slot) const;
    UI_Skill* CreateSkill(SkillGroup& group, int groupLv) const;
    void RefreshEquipSlotCount();
    void InitEquip(const std::vector<std::string>& list);
    void LoadList(const std::vector<std::string>& list);
    std::vector<std::string> ToSaveData() const;

    void EquipSkill(int slot, UI_Skill* tile);
    void UnequipSkill(int slot);
    void SwitchEquip(int first, int second);
    bool MergeSkill(int first, int second, int mergeSlot);
    bool MergeSkill(UI_Skill* first, UI_Skill* second, int mergeSlot);
    std::map<int, EquipGroup> GetEquipGroup() const;
    void RefreshGroupSkill(SkillGroupData::GroupType groupType, int index);
    void SetCurrentSkill(int curSlot);
    void SetSkillUsed(const std::string& /*SkillIdentity*/, bool /*used*/) {}
    void SetAllSkillUnused() {}
    // The empty-slot hint; heap = real seconds since the main screen's previous frame.
    void Update(float heap);

private:
    void Save() const;
};
