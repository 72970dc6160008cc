#include "features/school/SchoolHelper.h"

#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "engine/scene/World.h"
#include "features/equipment/EquipmentEffectSum.h"

namespace {

using Type = EquipmentData::EffectType;

// The list lives with the world, so a new world starts without school effects.
class SchoolEffects : public engine::System {
public:
    std::vector<SchoolHelper::Effect> effects;
};

}  // namespace

std::vector<SchoolHelper::Effect>& SchoolHelper::schoolEffects() {
    return engine::World::current().system<SchoolEffects>().effects;
}

std::vector<SchoolHelper::Effect> SchoolHelper::GetSchoolEffects() {
    return {};
}

void SchoolHelper::OnSchoolChange() {
    schoolEffects() = GetSchoolEffects();
    if (!BattleManager::HasInstance()) return;
    const CControler* hero = BattleManager::Instance()->playerCtl.get();
    if (CStatus* status = hero ? hero->Status() : nullptr) status->onSchoolChange();
}

float SchoolHelper::GetTotalAtkAddtion() {
    return EquipmentEffectSum::Sum(schoolEffects(), 1, Type::AtkAddition, 0);
}

float SchoolHelper::GetTotalHpAddtion() {
    return EquipmentEffectSum::Sum(schoolEffects(), 1, Type::HpAddition, 0);
}

float SchoolHelper::GetGroupSkillAtkEnhance(SkillGroupData::GroupType groupType, int groupIndex) {
    return EquipmentEffectSum::Sum(schoolEffects(), 1, Type::EnhanceSkillAtk, 1,
                                   EquipmentEffectSum::SkillKey(groupType, groupIndex));
}

float SchoolHelper::GetGroupSkillHpEnhance(SkillGroupData::GroupType groupType, int groupIndex) {
    return EquipmentEffectSum::Sum(schoolEffects(), 1, Type::EnhanceSkillHp, 1,
                                   EquipmentEffectSum::SkillKey(groupType, groupIndex));
}
