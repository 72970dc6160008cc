// The main screen's storage grid: the unlocked slots of its layout (named by index), slot -> tile and
// slot -> reward box, and its save list in the player record. Made by the main screen at its start.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "screens/board/UI_Box.h"
#include "skills/SkillGroupData.h"

class SkillGroup;
class UI_Main;
class UI_Skill;

class UI_Shortage {
public:
    engine::Ref<engine::GridLayoutGroup> content;
    engine::Ref<UI_Main> HostUI;
    std::vector<engine::Ref<engine::RectTransform>> shortageSlots;
    std::map<int, engine::Ref<UI_Skill>> shortageSkills;
    std::map<int, engine::Ref<UI_Box>> shortageBox;
    int SlotCount = 0;
    bool isAutoMerge = false;

    bool isFull() const;
    bool isEmpty() const;
    bool isSlotEmpty(int slot) const;
    int GetFirstEmptySlot() const;
    // The tile in a slot, or none.
    UI_Skill* SkillAt(int slot) const;

    UI_Skill* CreateSkill(SkillGroup& group, int groupLv) const;
    void SyncShortageCount();
    void InitShortage(const std::vector<std::string>& list);
    void LoadList(const std::vector<std::string>& list);
    std::vector<std::string> ToSaveData() const;

    void AddToShortage(int index, UI_Skill* tile);
    void AddToShortage(int index, SkillGroup& group, int groupLv);
    void RemoveFromShortage(int index);
    void SwitchShortage(int first, int second);
    bool MergeSkill(int first, int second, int mergeSlot);
    bool MergeSkill(UI_Skill* first, UI_Skill* second, int mergeSlot);
    void RefreshGroupSkill(SkillGroupData::GroupType groupType, int index);

    void AddBoxToShortage(int slot, UI_Box::BoxType boxType);
    void AddBoxToShortage(int slot, UI_Box* box);
    void RemoveBoxToShortage(int slot);

    // Auto-merge belongs to its own feature; the grid only keeps the switch.
    void AutoMerge(bool isAuto) { isAutoMerge = isAuto; }

private:
    void Save() const;
    // Logs why a tile cannot go into that slot.
    bool CanPlace(int index) const;
    // A box read from the save list goes back into its slot.
    void PlaceSavedBox(int slot, UI_Box::BoxType boxType);
};
