/*
 * Maps slot indexes to the tiles placed in them and calls ChangeChallengeSkill on the running
 * BattleManager after each equip or unequip that takes effect. SetupEquip has to come first, since
 * SlotCount starts at 0 and EquipSkill turns down any slot at or beyond it. GetEquipGroup reads
 * the same map to build the hero's groups.
 */
#include "features/challenge/UI_ChallengeEquipment.h"

#include "combat/battle/BattleManager.h"
#include "core/ui/UIMgr.h"
#include "screens/board/BoardSlots.h"
#include "tutorials/BoardGuideHook.h"
#include "tutorials/GuideManager.h"

namespace {

void tellTheFight() {
    if (BattleManager::HasInstance()) BattleManager::Instance()->ChangeChallengeSkill();
}

}  // namespace

void UI_ChallengeEquipment::SyncEquipSlotCount() {
    equipSlots = BoardSlots::SetUp(content ? &content->gameObject() : nullptr,
                                   content ? content->gameObject().childCount() : 0, {});
    SlotCount = static_cast<int>(equipSlots.size());
}

bool UI_ChallengeEquipment::isSlotEmpty(int slot) const {
    return SkillAt(slot) == nullptr;
}

UI_Skill* UI_ChallengeEquipment::SkillAt(int slot) const {
    const auto it = equipSkills.find(slot);
    return it == equipSkills.end() ? nullptr : it->second.get();
}

void UI_ChallengeEquipment::UnequipSkill(int slot) {
    const auto it = equipSkills.find(slot);
    if (it == equipSkills.end()) return;
    // The entry is erased below even when its Ref yields no tile, so the map keeps no dead slots.
    if (UI_Skill* tile = it->second.get()) {
        tile->stopAllRoutines();
        tile->SetUsed(false);
    }
    equipSkills.erase(it);
    tellTheFight();
}

void UI_ChallengeEquipment::EquipSkill(int slot, UI_Skill* tile) {
    if (!tile || slot < 0 || slot >= SlotCount) return;
    if (!isSlotEmpty(slot)) UnequipSkill(slot);
    tile->PlaceIn(equipSlots[static_cast<size_t>(slot)].get());
    equipSkills[slot] = tile;
    tellTheFight();
    if (slot == 0 && GuideManager::HasInstance() && GuideManager::Instance()->inGuide())
        if (auto* guide =
                dynamic_cast<BoardGuideHook*>(UIMgr::Instance()->FindUI<UIBase>("UI_OpenChallengeGuide")))
            guide->onFinish();
}

// Both tiles are read before either slot is cleared, because UnequipSkill erases the entries
// SkillAt looks up. With slot b empty this simply moves a's tile to b.
void UI_ChallengeEquipment::SwitchEquip(int a, int b) {
    UI_Skill* first = SkillAt(a);
    UI_Skill* second = SkillAt(b);
    UnequipSkill(a);
    UnequipSkill(b);
    if (first) EquipSkill(b, first);
    if (second) EquipSkill(a, second);
}

std::map<int, EquipGroup> UI_ChallengeEquipment::GetEquipGroup() const {
    return BoardSlots::EquipGroupsOf(equipSkills);
}
