/*
 * Runs the hero's equip row and keeps three things in step: the tiles in equipSkills, the skills
 * the hero knows and the saved record. Tiles enter and leave through EquipSkill and UnequipSkill,
 * which update all three, and loading, switching, merging and refreshing are built on that pair.
 * RefreshEquipSlotCount has to run before tiles are loaded, because EquipSkill ignores slots from
 * SlotCount upwards.
 */
#include "screens/board/UI_Equipement.h"

#include <algorithm>
#include <utility>

#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "core/GameManager.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/PlayerSaveData.h"
#include "engine/base/Log.h"
#include "screens/board/BoardSlots.h"
#include "screens/board/SkillTileText.h"
#include "screens/board/UI_Skill.h"
#include "screens/main/UI_Main.h"
#include "skills/SkillGroup.h"
#include "tutorials/GuideManager.h"

namespace {

CControler* hero() {
    // Null outside a battle, so callers test it.
    return BattleManager::HasInstance() ? BattleManager::Instance()->playerCtl.get() : nullptr;
}

}  // namespace

bool UI_Equipement::isSlotEmpty(int slot) const {
    return SkillAt(slot) == nullptr;
}

// A slot without an entry and one whose tile has been destroyed both read as empty.
UI_Skill* UI_Equipement::SkillAt(int slot) const {
    const auto it = equipSkills.find(slot);
    return it == equipSkills.end() ? nullptr : it->second.get();
}

UI_Skill* UI_Equipement::CreateSkill(SkillGroup& group, int groupLv) const {
    return BoardSlots::CreateSkill(HostUI.get(), group, groupLv);
}

void UI_Equipement::RefreshEquipSlotCount() {
    // The slots open by the highest level passed, also while the tutorials are off: an open slot left
    // empty hands its turn to the enemy, so a new game's one tile must not face four of them. A saved
    // tile keeps its slot open, so that no record loses a tile.
    int limit = GameManager::Instance()->GetEquipmentSlotCount();
    if (const auto* player = GameManager::Instance()->GetPlayerData())
        for (int slot = 0; slot < static_cast<int>(player->equipSkills.size()); ++slot)
            if (player->equipSkills[static_cast<std::size_t>(slot)] != SkillTileText::kEmpty)
                limit = std::max(limit, slot + 1);
    UI_Main* host = HostUI.get();
    BoardSlots::Look look{nullptr, nullptr, "EqupeSlot", "LockedEquipSlot"};
    if (host) {
        look.unlocked = host->UnlockShortageSprite;
        look.locked = host->lockShortageSprite;
    }
    equipSlots = BoardSlots::SetUp(content ? &content->gameObject() : nullptr, limit, look);
    // Taken from the slots really set up, which can be fewer than the limit if the layout has
    // fewer children.
    SlotCount = static_cast<int>(equipSlots.size());
}

void UI_Equipement::InitEquip(const std::vector<std::string>& list) {
    RefreshEquipSlotCount();
    LoadList(list);
}

void UI_Equipement::LoadList(const std::vector<std::string>& list) {
    for (int slot = 0; slot < SlotCount; ++slot) {
        UI_Skill* tile = SkillAt(slot);
        if (!tile) continue;
        // Taken from the hero before it is destroyed, so that the hero keeps no skill of a dead
        // tile.
        UnequipSkill(slot);
        tile->setEnabled(false);
        tile->DestoryUISkill();
    }
    equipSkills.clear();
    // Moves on only when a tile is placed, so gaps close up: "Null", "A,3", "B,1" puts A in slot 0
    // and B in slot 1. Every EquipSkill saves the row as filled so far, so `list` must not be the
    // very vector that the save overwrites.
    int next = 0;
    for (const std::string& text : list) {
        if (next >= SlotCount) break;
        const auto entry = SkillTileText::ParseOrWarn(text);
        if (!entry || entry->kind != SkillTileText::Kind::Tile) continue;
        SkillGroup* group = BoardSlots::GroupOf(entry->group);
        if (!group) continue;
        UI_Skill* tile = CreateSkill(*group, entry->level);
        if (!tile) continue;
        EquipSkill(next, tile);
        ++next;
    }
}

std::vector<std::string> UI_Equipement::ToSaveData() const {
    // Locked slots are written empty too, so the list keeps the length the record check expects.
    const int slotObjects = content ? content->gameObject().childCount() : 0;
    std::vector<std::string> list;
    // Four slot objects with two open and one tile in slot 0 give "A,3", "Null", "Null", "Null".
    for (int i = 0; i < std::max(SlotCount, slotObjects); ++i) {
        const UI_Skill* tile = SkillAt(i);
        list.push_back(tile ? SkillTileText::Tile(tile->groupType, tile->Level) : SkillTileText::kEmpty);
    }
    return list;
}

void UI_Equipement::Save() const {
    GameManager::Instance()->SaveEquipmentData(ToSaveData());
}

void UI_Equipement::EquipSkill(int slot, UI_Skill* tile) {
    // A null tile is accepted and ignored, which MergeSkill relies on when no tile could be made.
    if (!tile || slot < 0 || slot >= SlotCount) return;
    // The tile that was here is only taken out, not destroyed or moved; it stays the caller's to
    // deal with.
    if (!isSlotEmpty(slot)) UnequipSkill(slot);
    tile->PlaceIn(equipSlots[slot].get());
    equipSkills[slot] = tile;
    // Without a hero the tile is still placed and saved; only the learning is skipped.
    if (CControler* player = hero())
        player->AddSkill(slot, tile);
    else
        engine::Log::warning("No hero to learn equip slot " + std::to_string(slot));
    Save();
}

void UI_Equipement::UnequipSkill(int slot) {
    UI_Skill* tile = SkillAt(slot);
    if (!tile) return;
    tile->stopAllRoutines();
    // Only the entry goes; the tile object lives on, so callers can place it again or destroy it.
    equipSkills.erase(slot);
    if (CControler* player = hero()) player->RemoveSkill(slot);
    Save();
}

void UI_Equipement::SwitchEquip(int first, int second) {
    const auto usable = [this](int slot) { return slot >= 0 && slot < SlotCount; };
    if (!usable(first) || !usable(second) || first == second) return;
    UI_Skill* a = SkillAt(first);
    UI_Skill* b = SkillAt(second);
    // Both slots are emptied before either is filled, or the first EquipSkill would find the other
    // tile in its way. With one slot empty this simply moves the tile.
    UnequipSkill(first);
    UnequipSkill(second);
    if (a) EquipSkill(second, a);
    if (b) EquipSkill(first, b);
}

bool UI_Equipement::MergeSkill(int first, int second, int mergeSlot) {
    UI_Skill* a = SkillAt(first);
    UI_Skill* b = SkillAt(second);
    // Merge makes the same test, but expects tiles already out of their slots; testing here keeps
    // an unequal pair equipped.
    if (!a || !b || a->groupType != b->groupType || a->Level != b->Level) return false;
    UnequipSkill(first);
    UnequipSkill(second);
    return MergeSkill(a, b, mergeSlot);
}

bool UI_Equipement::MergeSkill(UI_Skill* first, UI_Skill* second, int mergeSlot) {
    if (mergeSlot < 0 || mergeSlot >= SlotCount) return false;
    return BoardSlots::Merge(first, second, equipSlots[mergeSlot].get(), HostUI.get(),
                             [this, mergeSlot](SkillGroup& group, int level) -> UI_Skill* {
                                 UI_Skill* tile = CreateSkill(group, level);
                                 EquipSkill(mergeSlot, tile);
                                 return tile;
                             });
}

std::map<int, EquipGroup> UI_Equipement::GetEquipGroup() const {
    return BoardSlots::EquipGroupsOf(equipSkills);
}

void UI_Equipement::RefreshGroupSkill(SkillGroupData::GroupType groupType, int /*index*/) {
    SkillGroup* group = BoardSlots::GroupOf(groupType);
    if (!group) return;
    // Listed first, because unequipping and equipping change equipSkills and would upset a loop
    // over it.
    std::vector<std::pair<int, UI_Skill*>> pairs;
    for (const auto& [slot, tile] : equipSkills)
        if (UI_Skill* t = tile.get(); t && t->groupType == groupType) pairs.emplace_back(slot, t);
    for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) {
        // Taken out and put back around SetInfo, so that the hero drops the old skill and learns
        // the tile with its new data.
        UnequipSkill(it->first);
        it->second->SetInfo(*group, it->second->Level, false);
        EquipSkill(it->first, it->second);
    }
}

void UI_Equipement::SetCurrentSkill(int curSlot) {
    if (UI_Skill* tile = SkillAt(curSlot)) tile->SetCurrent(true);
}

void UI_Equipement::Update(float heap) {
    UI_Main* host = HostUI.get();
    if (!host) return;
    const auto hint = [host](int slot) -> engine::RectTransform* {
        // There may be fewer hints than slots; a slot without one gets null and shows nothing.
        return slot < static_cast<int>(host->EmptyEquipSlotHint.size()) ? host->EmptyEquipSlotHint[slot].get()
                                                                        : nullptr;
    };
    const bool inGuide = GuideManager::HasInstance() && GuideManager::Instance()->inGuide();
    for (int slot = 0; slot < SlotCount; ++slot) {
        engine::RectTransform* mark = hint(slot);
        engine::RectTransform* place = equipSlots[slot].get();
        // During a guide the hints are hidden and the counters stand still.
        if (inGuide) {
            if (mark) mark->gameObject().setActive(false);
            continue;
        }
        if (!isSlotEmpty(slot)) {
            if (mark) mark->gameObject().setActive(false);
            continue;
        }
        float& counter = emptySlotCounter[slot];
        counter += heap;
        // With a heap of 0.5 per call, the hint appears on the fourth call. Erasing ends the life
        // of `counter`, so it must not be used after this.
        if (counter >= 2.0f) {
            emptySlotCounter.erase(slot);
            if (mark) mark->gameObject().setActive(true);
        }
        // Placed again on every call while it shows, so the hint follows its slot, half a world
        // unit above it.
        if (mark && place && mark->gameObject().activeSelf()) {
            const float up = 0.5f * UI_Skill::WorldUnit(place->gameObject());
            mark->transform().setPosition(place->transform().position() + engine::Vec3{0, up, 0});
        }
    }
}
