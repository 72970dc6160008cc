#include "combat/fighter/CControler.h"

#include "core/GameManager.h"
#include "engine/scene/Registry.h"
#include "screens/board/UI_Skill.h"

REGISTER_COMPONENT(CControler)

void CControler::InitPlayerStatus(const std::vector<EquipGroup>&) {
    DoRefreshStatusPower();
}

void CControler::AddSkill(int slot, const UI_Skill* ui_Skill) {
    if (ui_Skill && !playerEquipGroup.contains(slot))
        playerEquipGroup.emplace(slot,
                                 EquipGroup(ui_Skill->Level, GameManager::Instance()->GetSkillGroup(ui_Skill->groupType)));
    DoRefreshStatusPower();
}

void CControler::RemoveSkill(int slot) {
    if (playerEquipGroup.erase(slot) == 0) return;
    DoRefreshStatusPower();
}
