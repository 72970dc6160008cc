/*
 * Keeps a list of the school effects that count and answers the fight's questions from it.
 * GetSchoolEffects joins the configured roster with the saved disciples, OnSchoolChange stores its
 * result in the current world and then tells the hero's status, and the getters sum over the
 * stored list. They do not look at the save, so a change of a disciple reaches them when
 * OnSchoolChange runs.
 */
#include "features/school/SchoolHelper.h"

#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "features/equipment/EquipmentEffectSum.h"
#include "features/school/SchoolManager.h"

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
    std::vector<Effect> effects;
    const SchoolSavaData* school = SchoolManager::Save();
    if (!school) return effects;
    const SchoolManager* manager = SchoolManager::Instance();
    // Configuration and save are matched by position; the shorter of the two ends the loop.
    for (size_t i = 0; i < manager->DiscipleCount() && i < school->discipleSavaData.size(); ++i) {
        const DiscipleStaticData& config = manager->data->disciple[i];
        const DiscipleSavaData& saved = school->discipleSavaData[i];
        if (saved.state <= 0 || saved.level < config.unlockSkillLevel) continue;
        for (const Effect& effect : config.skill) {
            if (effect.effectType == Type::Invalid) continue;
            effects.push_back(effect);
            engine::Log::info(std::string("School Add effect => ") +
                              std::string(engine::enumName(effect.effectType)) + " = " +
                              (effect.effectParams.empty() ? std::string() : effect.effectParams[0]));
        }
    }
    return effects;
}

void SchoolHelper::OnSchoolChange() {
    // The list is replaced first, so that the totals are already the new ones when the status is
    // told. Outside a battle just the list changes.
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
    // The skill's key goes along with the effect type, as this sum is for one skill and not for
    // the hero as a whole.
    return EquipmentEffectSum::Sum(schoolEffects(), 1, Type::EnhanceSkillAtk, 1,
                                   EquipmentEffectSum::SkillKey(groupType, groupIndex));
}

float SchoolHelper::GetGroupSkillHpEnhance(SkillGroupData::GroupType groupType, int groupIndex) {
    return EquipmentEffectSum::Sum(schoolEffects(), 1, Type::EnhanceSkillHp, 1,
                                   EquipmentEffectSum::SkillKey(groupType, groupIndex));
}
