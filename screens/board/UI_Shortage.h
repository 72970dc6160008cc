// The main screen's storage grid: the unlocked slots of its layout (named by index), slot -> tile and
// slot -> reward box, and its save list in the player record. Made by the main screen at its start.
#pragma once

#include <map>
#include <optional>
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
    // One pair for auto-merge: the tile of slot2 flies onto slot1, where the merged tile appears.
    class AutoMergeTask {
    public:
        int slot1 = -1;
        int slot2 = -1;
    };

    engine::Ref<engine::GridLayoutGroup> content;
    engine::Ref<UI_Main> HostUI;
    std::vector<engine::Ref<engine::RectTransform>> shortageSlots;
    std::map<int, engine::Ref<UI_Skill>> shortageSkills;
    std::map<int, engine::Ref<UI_Box>> shortageBox;
    int SlotCount = 0;
    bool isAutoMerge = false;
    std::vector<AutoMergeTask> autoMergeTasks;  // a stack: the last pair found is on top
    float checkTimer = 0;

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

    // Auto-merge: equal tiles fly together and merge, one pair at a time, while the boost runs.
    void AutoMerge(bool isAuto);
    void CheckAutoMerge();
    // heap: real seconds since the main screen's previous frame.
    void Update(float heap);
    // A slot of the pair in flight: nothing is dropped into it or swapped out of it until the merge ends.
    bool isReserved(int slot) const;
    // The end of a pair's flight (`flight` tells a flight of an earlier board apart).
    void OnAutoMergeArrive(int flight, UI_Skill* t1, UI_Skill* t2);
    // The slots in the order of the places they hold in the tile map (a new entry takes the place
    // freed last): the order in which auto-merge looks for pairs.
    std::vector<int> WalkOrder() const;

private:
    void Save() const;
    // Logs why a tile cannot go into that slot.
    bool CanPlace(int index) const;
    // A box read from the save list goes back into its slot.
    void PlaceSavedBox(int slot, UI_Box::BoxType boxType);
    void NotePlaced(int slot);
    void NoteRemoved(int slot);
    // Starts the flight of the pair on top of the stack, when both tiles are free to move.
    void StartAutoMerge(const AutoMergeTask& task);
    // Ends the pair's hold on the board; the next pair may start.
    void EndAutoMerge();

    std::vector<std::optional<int>> places_;
    std::vector<size_t> freedPlaces_;
    std::optional<AutoMergeTask> inFlight_;
    engine::Ref<UI_Skill> awaitingShow_;  // the merged tile whose appearance ends the pair's hold
    bool awaiting_ = false;
    int flight_ = 0;
};
