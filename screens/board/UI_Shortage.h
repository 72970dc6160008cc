// The main screen's storage grid. For now it keeps the grid as the player record's tile texts (a group
// letter, a comma and a merge level; "Null" for an empty slot): enough to buy, count and save tiles.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

class SkillGroup;

class UI_Shortage : public engine::Component {
public:
    // Reads the grid from the player record and counts its unlocked slots (the main screen's start
    // restores it so, in the order the hero is restored).
    void LoadFromSave();
    // The unlocked slots: the record's storage level + 5, at most the saved list's length.
    void SyncShortageCount();
    int SlotCount() const { return slotCount_; }
    bool isFull() const;
    // The lowest empty unlocked slot, or -1.
    int GetFirstEmptySlot() const;
    // Puts a tile of the group at that merge level in an empty slot and saves the grid.
    void AddToShortage(int slot, const SkillGroup& group, int level);
    const std::vector<std::string>& ToSaveData() const { return saveList_; }

private:
    std::vector<std::string> saveList_;
    int slotCount_ = 0;
};
