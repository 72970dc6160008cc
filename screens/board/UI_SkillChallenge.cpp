// A challenge tile: one fixed skill of a group at its star level, moved between the challenge screen's
// grid and row (never merged, never recycled), and its tooltip.
#include <string>

#include "combat/battle/BattleManager.h"
#include "combat/buffs/BuffHelper.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CEquipment.h"
#include "combat/fighter/CStatus.h"
#include "core/GameManager.h"
#include "core/ui/UIMgr.h"
#include "features/challenge/UI_ChallengeMode.h"
#include "screens/board/UI_Skill.h"
#include "skills/SkillGroup.h"

namespace {

// The drop code compares these two names with the tags of scene objects, so their spelling must
// stay the same as in the scene.
constexpr std::string_view kStorageSlot = "ShortageSlot";
constexpr std::string_view kEquipSlot = "EqupeSlot";

UI_ChallengeMode* challengeScreen() {
    return UIMgr::Instance()->FindUI<UI_ChallengeMode>("UI_ChallengeMode");
}

// HasInstance() is asked first, so the mode is read only from a manager that exists; with none the
// answer is simply false.
bool inChallengeMode() {
    return GameManager::HasInstance() &&
           GameManager::Instance()->gameMode() == GameManager::GameMode::ChallengeMode;
}

}  // namespace

// number counts from 1 and groupIndex from 0: number 3 gives index 2, and the star level is read
// by that index. A Level of 0 marks a locked skill.
void UI_Skill::FillChallenge(SkillGroup& group, int number) {
    groupIndex = number - 1;
    group.CheckMaxLevel(number);
    Level = group.GetStarLevel(groupIndex);
}

// Works out where the tile came from by the tag of its host slot, then where it was dropped, and
// only then changes anything. The early returns leave grid and row as they were.
void UI_Skill::HandleEndDragForChallenge() {
    engine::SceneObject* target = currentOverlayObj.get();
    engine::RectTransform* host = HostSlot.get();
    UI_ChallengeMode* screen = challengeScreen();
    if (!target || !host || !screen || !screen->ui_Shortage || !screen->ui_Equipement) return;
    const auto h = SlotNumber(&host->gameObject());
    if (!h) return;
    UI_ChallengeShortage& grid = *screen->ui_Shortage;
    UI_ChallengeEquipment& row = *screen->ui_Equipement;
    const bool fromGrid = host->gameObject().compareTag(kStorageSlot);
    const bool fromRow = host->gameObject().compareTag(kEquipSlot);
    // The container must still hold this tile at the host slot. Otherwise the removals below would
    // take out some other tile.
    if ((fromGrid && grid.SkillAt(*h) != this) || (fromRow && row.SkillAt(*h) != this)) return;

    // What lies under the pointer: a slot, or a tile held by the slot its parent names.
    const std::string& tag = target->tag();
    std::optional<int> s;
    UI_Skill* other = nullptr;
    bool targetInRow = false;
    if (tag == kStorageSlot || tag == kEquipSlot) {
        s = SlotNumber(target);
        targetInRow = tag == kEquipSlot;
        // Stays null for an empty slot, which the moves below read as nothing to trade with.
        if (s) other = targetInRow ? row.SkillAt(*s) : grid.SkillAt(*s);
    } else if (tag == "SkillUI") {
        other = target->getComponent<UI_Skill>();
        const engine::SceneObject* slot = target->parent();
        s = SlotNumber(slot);
        if (!other || other == this || !s || !slot) return;
        targetInRow = slot->compareTag(kEquipSlot);
        // The tile under the pointer counts only if the container really holds it in that slot; a
        // parent alone does not prove it.
        if ((targetInRow ? row.SkillAt(*s) : grid.SkillAt(*s)) != other) return;
    } else {
        return;
    }
    if (!s) return;

    if (fromGrid && !targetInRow) {
        grid.SwitchShortage(*h, *s);
    } else if (fromGrid && targetInRow) {
        // The range is checked before the tile leaves the grid, so a refused drop cannot leave it
        // in neither container.
        if (*s >= row.SlotCount) return;
        // Each slot is freed before its new tile arrives. With h = 7 and s = 2, this leaves grid
        // slot 7, the other tile moves there and leaves row slot 2, and this is equipped in row
        // slot 2.
        grid.RemoveFromShortage(*h);
        if (other) {
            // The two trade places.
            grid.AddToShortage(*h, other);
            row.UnequipSkill(*s);
        }
        row.EquipSkill(*s, this);
    } else if (fromRow && targetInRow) {
        row.SwitchEquip(*h, *s);
    } else if (fromRow && !targetInRow) {
        if (*s >= grid.SlotCount) return;
        if (!other) {
            row.UnequipSkill(*h);
            grid.AddToShortage(*s, this);
            return;
        }
        // A locked skill never enters the row.
        if (other->Level == 0) return;
        // The same trade in the other direction: row slot h goes to the grid's tile and grid slot
        // s to this one. The lock test has to come before it, since nothing here is rolled back.
        row.UnequipSkill(*h);
        row.EquipSkill(*h, other);
        grid.RemoveFromShortage(*s);
        grid.AddToShortage(*s, this);
    }
}

// Collects name, star level, attack and buff text for the tooltip. Missing pieces do not stop it:
// without a data row the attack is 0 and the buff text empty, and without a hero the attack stays
// at its base value.
void UI_Skill::ShowDetailDes() {
    if (!isChallenge || !inChallengeMode()) return;
    UI_ChallengeMode* screen = challengeScreen();
    SkillGroup* group = GameManager::Instance()->GetSkillGroup(groupType);
    if (!screen || !group) return;
    const int star = group->GetStarLevel(groupIndex);
    const SkillGroupData::SingleSkillData* row = group->GetSingleSkillData(groupIndex);
    const auto skill = group->GetSkillDataOrDefault(groupIndex);
    double attack = row ? row->BaseAttack : 0;
    const CControler* hero =
        BattleManager::HasInstance() ? BattleManager::Instance()->playerCtl.get() : nullptr;
    // The factors multiply: a base of 100 with 1.2, 1.1 and 1.0 gives 132, and an equipment factor
    // of 1.5 then gives 198. The cast makes the whole product run in double.
    if (const CStatus* status = hero ? hero->Status() : nullptr)
        attack *= static_cast<double>(status->school_atk_addtion) * status->equip_atk_addtion *
                  status->acupoint_atk_addtion;
    if (const CEquipment* worn = hero ? hero->cEquipment() : nullptr)
        attack *= worn->GetGroupSkillAtkEnhance(groupType, groupIndex);
    // Tells the screen whether the tile sits at an end of its line: 1 for the first slot, 2 for
    // the last, 0 otherwise. The grid counts in lines of six, so slot 6 gives 1, slot 11 gives 2
    // and slot 7 gives 0; the row ends at slot 4.
    int side = 0;
    if (const engine::RectTransform* host = HostSlot.get())
        if (const auto n = SlotNumber(&host->gameObject())) {
            if (host->gameObject().compareTag(kStorageSlot))
                side = (*n == 0 || *n == 6) ? 1 : (*n == 5 || *n == 11) ? 2 : 0;
            else if (host->gameObject().compareTag(kEquipSlot))
                side = *n == 0 ? 1 : *n == 4 ? 2 : 0;
        }
    screen->ShowSkillDetail(skill ? skill->skillName : std::string(), star, attack,
                            row ? BuffHelper::GetBuffDesString(row->buffData) : std::string(),
                            rectTrans ? rectTrans.get() : engine::rectTransformOf(gameObject()), side);
}

// Does not ask which tile the shown detail belongs to; any tile's call hides it.
void UI_Skill::HideDetailDes() {
    if (!inChallengeMode()) return;
    if (UI_ChallengeMode* screen = challengeScreen()) screen->HideSkillDetail();
}
