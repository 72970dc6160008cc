/*
 * Places tiles and reward boxes in numbered slots, moves and merges them, and turns the board into
 * a save list and back. Tiles and boxes sit in two maps over the same slot numbers, so a slot is
 * free when neither map has it. Adding or removing an item updates its map and then saves the
 * whole board; swaps and merges are built from those steps. The slots must be set up before a list
 * is loaded, because placement is checked against SlotCount. Tile changes also go to NotePlaced
 * and NoteRemoved, which keep the order auto-merge walks.
 */
#include "screens/board/UI_Shortage.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/save/PlayerSaveData.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "screens/board/BoardSlots.h"
#include "screens/board/SkillTileText.h"
#include "screens/board/UI_Skill.h"
#include "screens/main/UI_Main.h"
#include "skills/SkillGroup.h"

// Adds both maps, which works because a slot holds a tile or a box, not both: 5 tiles and 3 boxes
// fill 8 slots.
bool UI_Shortage::isFull() const {
    return static_cast<int>(shortageSkills.size() + shortageBox.size()) >= SlotCount;
}

bool UI_Shortage::isEmpty() const {
    return shortageSkills.empty() && shortageBox.empty();
}

bool UI_Shortage::isSlotEmpty(int slot) const {
    return !shortageSkills.contains(slot) && !shortageBox.contains(slot);
}

int UI_Shortage::GetFirstEmptySlot() const {
    for (int i = 0; i < SlotCount; ++i)
        if (isSlotEmpty(i)) return i;
    return -1;
}

UI_Skill* UI_Shortage::SkillAt(int slot) const {
    const auto it = shortageSkills.find(slot);
    return it == shortageSkills.end() ? nullptr : it->second.get();
}

UI_Skill* UI_Shortage::CreateSkill(SkillGroup& group, int groupLv) const {
    return BoardSlots::CreateSkill(HostUI.get(), group, groupLv);
}

// Level 3 asks for 3 + 5 = 8 slots; without a player record the count is 5.
void UI_Shortage::SyncShortageCount() {
    const auto* player = GameManager::Instance()->GetPlayerData();
    const int count = (player ? player->shortageLevel : 0) + 5;
    engine::Log::info("shortageCount = " + std::to_string(count));
    UI_Main* host = HostUI.get();
    BoardSlots::Look look;
    if (host) look = {host->UnlockShortageSprite, host->lockShortageSprite};
    engine::SceneObject* layout = content ? &content->gameObject() : nullptr;
    shortageSlots = BoardSlots::SetUp(layout, count, look);
    // Taken from the slots really set up, not from count, so an index below SlotCount is always
    // valid in shortageSlots.
    SlotCount = static_cast<int>(shortageSlots.size());
}

// The order matters: slots first, then their contents, and auto-merge last, because AutoMerge
// looks for pairs at once.
void UI_Shortage::InitShortage(const std::vector<std::string>& list) {
    SyncShortageCount();
    LoadList(list);
    if (GameManager::Instance()->GetAutoMergeRestTime() > 0) AutoMerge(true);
}

// Tiles are destroyed and rebuilt, while boxes already on the board stay where they are.
void UI_Shortage::LoadList(const std::vector<std::string>& list) {
    for (auto& [slot, tile] : shortageSkills)
        if (UI_Skill* t = tile.get()) {
            t->setEnabled(false);
            t->DestoryUISkill();
        }
    // The maps are cleared directly rather than through RemoveFromShortage, which would save a
    // half-emptied board for each tile.
    shortageSkills.clear();
    places_.clear();
    freedPlaces_.clear();
    // A pair still flying has just been rebuilt with the rest, so its merge is called off.
    if (inFlight_ || awaiting_) EndAutoMerge();

    // Tiles are only collected in this pass and placed once the boxes have their slots. A list of
    // empty, box, tile, tile gives tiles in slots 0 and 2 around the box in slot 1.
    std::vector<SkillTileText> entries;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        const auto entry = SkillTileText::ParseOrWarn(list[i]);
        if (!entry) continue;
        // A box keeps the slot it was saved in, so the tiles are packed around it.
        if (entry->kind == SkillTileText::Kind::SmallBox || entry->kind == SkillTileText::Kind::BigBox) {
            // A box still held from before the reload is kept instead of being made twice.
            if (!shortageBox.contains(i))
                PlaceSavedBox(i, entry->kind == SkillTileText::Kind::BigBox ? UI_Box::BoxType::BigBox
                                                                            : UI_Box::BoxType::SmallBox);
            continue;
        }
        if (entry->kind == SkillTileText::Kind::Tile) entries.push_back(*entry);
    }
    int next = 0;
    for (const SkillTileText& entry : entries) {
        // While the board is not full a free slot exists at or after next, so the search below
        // stops inside the grid.
        if (isFull()) break;
        SkillGroup* group = BoardSlots::GroupOf(entry.group);
        if (!group) continue;
        while (next < SlotCount && !isSlotEmpty(next)) ++next;
        UI_Skill* tile = CreateSkill(*group, entry.level);
        // next stays put when no tile was made, so the following entry gets this slot and no gap
        // is left.
        if (!tile) continue;
        AddToShortage(next, tile);
        ++next;
    }
}

void UI_Shortage::PlaceSavedBox(int slot, UI_Box::BoxType boxType) {
    if (slot >= SlotCount) {
        engine::Log::warning("A saved box in locked storage slot " + std::to_string(slot) + " is dropped");
        return;
    }
    AddBoxToShortage(slot, boxType);
}

// With 8 unlocked slots and 20 slot objects the list has 20 entries, the last 12 empty. A box
// entry whose object is gone is also written as empty.
std::vector<std::string> UI_Shortage::ToSaveData() const {
    // Locked slots are written empty too, so the list keeps the length the record check expects.
    const int slotObjects = content ? content->gameObject().childCount() : 0;
    std::vector<std::string> list;
    for (int i = 0; i < std::max(SlotCount, slotObjects); ++i) {
        if (const UI_Skill* tile = SkillAt(i))
            list.push_back(SkillTileText::Tile(tile->groupType, tile->Level));
        else if (const auto box = shortageBox.find(i); box != shortageBox.end() && box->second)
            list.emplace_back(engine::enumName(box->second->boxType));
        else
            list.emplace_back(SkillTileText::kEmpty);
    }
    return list;
}

void UI_Shortage::Save() const {
    GameManager::Instance()->SaveShortageData(ToSaveData());
}

// The fullness test comes first, so on a full board even a bad index is reported as full.
bool UI_Shortage::CanPlace(int index) const {
    if (isFull()) {
        engine::Log::error("仓库满了");
        return false;
    }
    if (index < 0 || index >= SlotCount) {
        engine::Log::error("非法索引");
        return false;
    }
    if (!isSlotEmpty(index)) {
        engine::Log::error("该格子有物品 slot = " + std::to_string(index));
        return false;
    }
    return true;
}

// On a refused place the tile is left untouched: it keeps its host and the caller still has to
// deal with it.
void UI_Shortage::AddToShortage(int index, UI_Skill* tile) {
    if (!tile || !CanPlace(index)) return;
    tile->PlaceIn(shortageSlots[index].get());
    shortageSkills[index] = tile;
    NotePlaced(index);
    Save();
}

void UI_Shortage::AddToShortage(int index, SkillGroup& group, int groupLv) {
    // A refused place makes no tile.
    if (CanPlace(index)) AddToShortage(index, CreateSkill(group, groupLv));
}

// Takes the tile off the map but does not destroy it, so the caller can place it elsewhere. An
// empty slot causes no save.
void UI_Shortage::RemoveFromShortage(int index) {
    if (shortageSkills.erase(index) == 0) return;
    NoteRemoved(index);
    Save();
}

void UI_Shortage::SwitchShortage(int first, int second) {
    const auto usable = [this](int slot) {
        return slot >= 0 && slot < SlotCount && !shortageBox.contains(slot);
    };
    if (!usable(first) || !usable(second) || first == second || isReserved(first) || isReserved(second))
        return;
    // Both tiles are fetched before either removal, since SkillAt finds nothing afterwards. Both
    // slots are then emptied first because AddToShortage refuses an occupied one. If one slot was
    // empty, the swap is a plain move.
    UI_Skill* a = SkillAt(first);
    UI_Skill* b = SkillAt(second);
    RemoveFromShortage(first);
    RemoveFromShortage(second);
    if (a) AddToShortage(second, a);
    if (b) AddToShortage(first, b);
}

bool UI_Shortage::MergeSkill(int first, int second, int mergeSlot) {
    UI_Skill* a = SkillAt(first);
    UI_Skill* b = SkillAt(second);
    if (!a || !b || a->groupType != b->groupType || a->Level != b->Level) return false;
    // Emptying both slots first lets mergeSlot be one of the two.
    RemoveFromShortage(first);
    RemoveFromShortage(second);
    return MergeSkill(a, b, mergeSlot);
}

bool UI_Shortage::MergeSkill(UI_Skill* first, UI_Skill* second, int mergeSlot) {
    if (mergeSlot < 0 || mergeSlot >= SlotCount) return false;
    return BoardSlots::Merge(first, second, shortageSlots[mergeSlot].get(), HostUI.get(),
                             [this, mergeSlot](SkillGroup& group, int level) -> UI_Skill* {
                                 // AddToShortage returns nothing, so the new tile is read back
                                 // from its slot.
                                 AddToShortage(mergeSlot, group, level);
                                 return SkillAt(mergeSlot);
                             });
}

void UI_Shortage::RefreshGroupSkill(SkillGroupData::GroupType groupType, int /*index*/) {
    SkillGroup* group = BoardSlots::GroupOf(groupType);
    if (!group) return;
    // Levels stay as they are and nothing is saved, because the save list holds just group and
    // level.
    for (auto& [slot, tile] : shortageSkills)
        if (UI_Skill* t = tile.get(); t && t->groupType == groupType) t->SetInfo(*group, t->Level, false);
}

void UI_Shortage::AddBoxToShortage(int slot, UI_Box::BoxType boxType) {
    if (isFull()) {
        engine::Log::error("仓库满了");
        return;
    }
    if (slot < 0 || slot >= SlotCount) {
        engine::Log::error("非法索引");
        return;
    }
    if (!isSlotEmpty(slot)) {
        engine::Log::error("该格子有物品");
        for (const auto& [i, tile] : shortageSkills)
            if (tile) engine::Log::info(std::to_string(i) + "," + tile->gameObject().name());
        return;
    }
    // The copy is made after the checks above, so a refused box leaves no stray object in the
    // scene.
    UI_Main* host = HostUI.get();
    engine::SceneObject* copy =
        host ? engine::Resources::instantiate(host->uiBoxTemp, &host->gameObject()) : nullptr;
    UI_Box* box = copy ? copy->getComponent<UI_Box>() : nullptr;
    if (!box) {
        engine::Log::error("No reward box template at \"" + (host ? host->uiBoxTemp : std::string()) + "\"");
        return;
    }
    box->SetBox(boxType);
    AddBoxToShortage(slot, box);
}

// Checks the range but not whether the slot is taken; the slot must be empty when this is called.
void UI_Shortage::AddBoxToShortage(int slot, UI_Box* box) {
    if (!box || slot < 0 || slot >= SlotCount) return;
    engine::RectTransform* host = shortageSlots[slot].get();
    box->SetHost(host);
    if (host) box->gameObject().setParent(&host->gameObject(), false);
    box->gameObject().transform().setLocalPosition({});
    shortageBox[slot] = box;
    Save();
}

void UI_Shortage::RemoveBoxToShortage(int slot) {
    const auto it = shortageBox.find(slot);
    if (it == shortageBox.end()) return;
    // Unlike a tile, the box itself goes too, and its entry is erased even when the object is
    // already gone.
    if (UI_Box* box = it->second.get()) box->Desrtroy();
    shortageBox.erase(it);
    Save();
}
