/*
 * Fills a grid with tiles for the unlocked skills of a fixed list and tracks which tile sits in
 * which slot. SetupShortage names the slots first, since AddToShortage refuses slot numbers
 * outside SlotCount, which is 0 until SyncShortage has run. CreateSkill then makes each tile with
 * the host panel's template, so HostUI has to be set before the setup. From there on the map from
 * slot number to tile is the state that lookups, removals and swaps work on.
 */
#include "features/challenge/UI_ChallengeShortage.h"

#include "core/GameManager.h"
#include "engine/base/Enum.h"
#include "engine/base/Number.h"
#include "features/challenge/UI_ChallengeMode.h"
#include "screens/board/BoardSlots.h"
#include "skills/SkillGroup.h"

void UI_ChallengeShortage::SyncShortage() {
    shortageSlots = BoardSlots::SetUp(content ? &content->gameObject() : nullptr,
                                      content ? content->gameObject().childCount() : 0, {});
    SlotCount = static_cast<int>(shortageSlots.size());
}

void UI_ChallengeShortage::SetupShortage() {
    SyncShortage();
    int next = 0;
    for (const std::string_view entry : shortageSkillss) {
        // An entry is one group letter, one separator and a number: "B,2" gives group B and 2,
        // which is tested as index 1 because isGroupUnlock counts from 0.
        const auto type = engine::enumParse<SkillGroupData::GroupType>(entry.substr(0, 1));
        const auto number = engine::parseInt(entry.substr(2));
        SkillGroup* group = type ? BoardSlots::GroupOf(*type) : nullptr;
        if (!group || !number || !group->isGroupUnlock(*number - 1)) continue;
        // Locked skills were skipped above without using a slot, so the tiles stay packed: with
        // "A,2" locked, "B,1" lands in slot 1.
        if (next >= SlotCount) break;
        if (UI_Skill* tile = CreateSkill(*group, *number)) AddToShortage(next, tile);
        ++next;
    }
}

UI_Skill* UI_ChallengeShortage::CreateSkill(SkillGroup& group, int number) {
    UI_ChallengeMode* host = HostUI.get();
    if (!host) return nullptr;
    UI_Skill* tile = BoardSlots::CreateSkill(host->uiSkillTemp, host->gameObject(), group, number, true);
    if (!tile) return nullptr;
    // The tile is drawn for the main board's slots: it takes the size of this grid's cells.
    const engine::RectTransform* own = engine::rectTransformOf(tile->gameObject());
    if (const engine::GridLayoutGroup* grid = content.get(); grid && own && own->sizeDelta().x > 0) {
        // Only the widths set the scale, and the height follows: a cell 90 wide and a tile 120
        // wide give 0.75. The width check above keeps this from dividing by zero.
        const float scale = grid->cellSize().x / own->sizeDelta().x;
        tile->transform().setLocalScale({scale, scale, 1});
    }
    return tile;
}

void UI_ChallengeShortage::AddToShortage(int slot, UI_Skill* tile) {
    if (!tile || slot < 0 || slot >= SlotCount) return;
    tile->PlaceIn(shortageSlots[static_cast<size_t>(slot)].get());
    shortageSkills[slot] = tile;
}

void UI_ChallengeShortage::RemoveFromShortage(int slot) {
    shortageSkills.erase(slot);
}

bool UI_ChallengeShortage::isSlotEmpty(int slot) const {
    return SkillAt(slot) == nullptr;
}

UI_Skill* UI_ChallengeShortage::SkillAt(int slot) const {
    const auto it = shortageSkills.find(slot);
    return it == shortageSkills.end() ? nullptr : it->second.get();
}

void UI_ChallengeShortage::SwitchShortage(int a, int b) {
    if (a < 0 || b < 0 || a >= SlotCount || b >= SlotCount) return;
    UI_Skill* first = SkillAt(a);
    UI_Skill* second = SkillAt(b);
    // Both entries go before either tile is placed, so an empty slot on one side ends with the
    // other tile moving across and its old slot empty.
    RemoveFromShortage(a);
    RemoveFromShortage(b);
    if (first) AddToShortage(b, first);
    if (second) AddToShortage(a, second);
}
