/*
 * Keeps a fighter's health, attack and fighting power, and rebuilds the hero's figures when
 * skills, equipment, acupoints or school change. Each change handler stores its attack and health
 * multipliers first and then reruns skill health and power, which depend on them. The temporary
 * double boost is not stored in those results; it is multiplied in when total health or attack is
 * read. Current health is written through setCurHealth, which clamps it. Death is a separate step:
 * InvokeOnDead has to be called after the damage.
 */
#include "combat/fighter/CStatus.h"

#include <algorithm>
#include <cmath>

#include "combat/fighter/CAcupoint.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CEquipment.h"
#include "combat/trace/CombatTrace.h"
#include "core/GameManager.h"
#include "core/Utils.h"
#include "core/ui/UIMgr.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "features/challenge/UI_ChallengeMode.h"
#include "features/school/SchoolHelper.h"
#include "skills/SkillGroup.h"

REGISTER_COMPONENT(CStatus)

namespace {

using Mode = GameManager::GameMode;

bool inMode(Mode mode) {
    return GameManager::HasInstance() && GameManager::Instance()->gameMode() == mode;
}

// 1.5 raised to a merge level, as the fight has always scaled a tile's skill by its level.
double mergeFactor(int groupLv) {
    return std::pow(1.5, groupLv);
}

// The single-precision 0.05 of the fighting power, widened.
constexpr double kPowerRate = static_cast<double>(0.05f);

}  // namespace

void CStatus::onStart() {
    controler_ = getComponent<CControler>();
}

CControler* CStatus::fighter() const {
    // The recomputations may run before the start step (the main screen restores the hero at its own
    // start); the fighter is on the same object all along.
    if (CControler* found = controler_.get()) return found;
    return getComponent<CControler>();
}

// Null without a fighter or without equipment; the calculations below then use 1 as the per-skill
// enhancement.
CEquipment* CStatus::equipment() const {
    const CControler* found = fighter();
    return found ? found->cEquipment() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Health

double CStatus::unboostedTotalHealth() const {
    // The multipliers cover the base as well as the skills: base 1000 plus skills 500, with an
    // equipment rate of 1.25 and the others at 1, gives 1875.
    return (BaseHealth + _skillTotalHealth) * static_cast<double>(equip_hp_addtion) *
           static_cast<double>(acupoint_hp_addtion) * static_cast<double>(school_hp_addtion);
}

// Worked out afresh on each call, so a boost that starts or runs out shows at once. The stored
// field only receives the result and is not an input here.
double CStatus::totalHealth() const {
    _totalHealth = unboostedTotalHealth() * static_cast<double>(doubleMultiRate());
    return _totalHealth;
}

// The boost needs the player, a game manager, a mode other than the challenge and rest time left;
// otherwise the rate is 1. It reads controler_ directly, so the rate is also 1 before the start
// step.
float CStatus::doubleMultiRate() const {
    const CControler* fighter = controler_.get();
    if (!fighter || fighter->cType() != CControler::CType::Player) return 1;
    if (!GameManager::HasInstance()) return 1;
    const GameManager* game = GameManager::Instance();
    if (game->gameMode() == Mode::ChallengeMode || game->GetDoubleAttackRestTime() <= 0) return 1;
    // With no meridian effect and no equipment bonus the boost doubles.
    const CAcupoint* acupoint = fighter->cAcupoint();
    const CEquipment* worn = fighter->cEquipment();
    const float multi = acupoint ? acupoint->GetAtkMulti() : 2.0f;
    const float bonus = worn ? worn->GetDoubleAddtion() : 0.0f;
    // The equipment bonus is added to the rate, not multiplied: 2.0 with a bonus of 0.5 gives 2.5.
    return multi + bonus;
}

// Overhealing stops at the current total and damage stops at 0. No listener is told and death is
// not checked here.
void CStatus::setCurHealth(double health) {
    _curHealth = Utils::Clamp(health, 0, totalHealth());
    CombatTrace::Add(CombatTrace::Kind::Health, gameObject().name(), {}, {}, _curHealth);
}

void CStatus::InitEnemyStatus() {
    // The total comes before the current health, which is clamped against it.
    setTotalHealth(BaseHealth);
    totalAttack = BaseAttack;
    setCurHealth(totalHealth());
    hasDead = false;
    SetBodySolid(true);
}

// Tells the status listeners but leaves death to InvokeOnDead.
void CStatus::GetDamage(double damage) {
    setCurHealth(_curHealth - damage);
    InvokeStatusChanged();
}

// Unlike GetDamage, this does not tell the status listeners; a caller that needs them told calls
// InvokeStatusChanged.
void CStatus::Revover(double heal) {
    setCurHealth(_curHealth + heal);
}

void CStatus::Reborn() {
    setCurHealth(totalHealth());
    // Clearing the flag lets InvokeOnDead fire again for the next death.
    hasDead = false;
    SetBodySolid(true);
}

void CStatus::SyncDoubleTotalHealth() {
    // The boost is already in force: the total has risen from its plain value to the boosted one.
    const double boosted = totalHealth();
    const double rise = boosted - unboostedTotalHealth();
    // With a plain total of 1000 and a rate of 2 the rise is 1000, so 400 health becomes 1400. A
    // second call under the same boost would add the rise again, so it belongs once at the start
    // of each boost. The floor at 0 keeps a rate below 1 from costing health.
    setCurHealth(_curHealth + std::max(0.0, rise));
}

void CStatus::InvokeStatusChanged() {
    // A listener may add listeners; walk a copy.
    const auto listeners = onStatusChanged;
    for (const auto& listener : listeners)
        if (listener) listener();
}

void CStatus::InvokeOnDead() {
    // Without a listener nothing happens at all: the flag stays clear and the body stays solid, so
    // a later call can still report the death.
    if (_curHealth > 0 || onDead.empty() || hasDead) return;
    // Set before the listeners run, so one that leads back here does not report the same death
    // twice.
    hasDead = true;
    SetBodySolid(false);
    const auto listeners = onDead;
    for (const auto& listener : listeners)
        if (listener) listener();
}

void CStatus::SetBodySolid(bool solid) {
    // A trigger collider does not block movement, so a dead fighter can be walked through. A
    // fighter without a capsule is left alone.
    if (auto* capsule = getComponent<engine::CapsuleCollider>()) capsule->isTrigger = !solid;
}

// ---------------------------------------------------------------------------------------------
// Attack

void CStatus::CalculatePlayerAtk(double groupAtk, SkillGroupData::GroupType groupType, int groupIndex) {
    // The result holds for the one skill group passed in, so another skill needs a new call. A
    // group attack of 100 with an equipment rate of 1.5, an enhancement of 1.25 and the rest at 1
    // gives 187.5.
    const CEquipment* worn = equipment();
    const float equipEnhance = worn ? worn->GetGroupSkillAtkEnhance(groupType, groupIndex) : 1.0f;
    const float schoolEnhance = SchoolHelper::GetGroupSkillAtkEnhance(groupType, groupIndex);
    totalAttack = static_cast<double>(equip_atk_addtion) * groupAtk *
                  static_cast<double>(acupoint_atk_addtion) * static_cast<double>(school_atk_addtion) *
                  static_cast<double>(equipEnhance) * static_cast<double>(schoolEnhance);
}

// The boost is applied on reading, so when it runs out the attack falls back without recalculating
// totalAttack.
double CStatus::GetAttack() const {
    const CControler* fighter = controler_.get();
    if (fighter && fighter->cType() == CControler::CType::Player)
        return totalAttack * static_cast<double>(doubleMultiRate());
    return totalAttack;
}

// ---------------------------------------------------------------------------------------------
// Skill health and fighting power

void CStatus::CalculateSkillHealth() {
    // Reset first, so that the early returns below, and game modes without a branch, leave 0 and
    // not an old sum.
    _skillTotalHealth = 0;
    const CEquipment* worn = equipment();
    const auto hpEnhance = [&](SkillGroupData::GroupType type, int index) {
        const float equip = worn ? worn->GetGroupSkillHpEnhance(type, index) : 1.0f;
        return std::pair{static_cast<double>(equip),
                         static_cast<double>(SchoolHelper::GetGroupSkillHpEnhance(type, index))};
    };
    if (inMode(Mode::SceneLevelMode)) {
        const CControler* hero = fighter();
        if (!hero) return;
        for (const auto& [slot, equipGroup] : hero->playerEquipGroup) {
            const SkillGroup* group = equipGroup.group();
            const auto* row = group ? group->GetCurrentSingleSkill() : nullptr;
            if (!row) continue;
            const auto type = SkillGroupData::GroupType(group->groupType);
            const auto [equip, school] = hpEnhance(type, group->groupIndex);
            // A skill with 200 base health at merge level 2 brings 450 before its enhancements.
            // The general equipment, acupoint and school rates are left to unboostedTotalHealth;
            // applying them here would count them twice.
            _skillTotalHealth += row->BaseHealth * mergeFactor(equipGroup.groupLv()) * equip * school;
        }
    } else if (inMode(Mode::ChallengeMode)) {
        // In the challenge the skills come from the tiles on its panel, not from the fighter, and
        // carry no merge factor. Without the panel the skill health stays 0.
        const auto* panel = UIMgr::Instance()->FindUI<UI_ChallengeMode>("UI_ChallengeMode");
        const UI_ChallengeEquipment* row = panel ? panel->ui_Equipement.get() : nullptr;
        if (!row) return;
        for (const auto& [slot, tileRef] : row->equipSkills) {
            const UI_Skill* tile = tileRef.get();
            SkillGroup* group = tile ? GameManager::Instance()->GetSkillGroup(tile->groupType) : nullptr;
            const auto* star = group ? group->GetSingleSkillData(tile->groupIndex) : nullptr;
            if (!star) continue;
            const auto [equip, school] = hpEnhance(tile->groupType, tile->groupIndex);
            _skillTotalHealth += star->BaseHealth * equip * school;
        }
    }
}

void CStatus::RefreshPower() {
    // Cleared before the fighter is looked up, so without one the power reads 0.
    battlePower = 0;
    const CControler* hero = fighter();
    if (!hero) return;
    const CEquipment* worn = equipment();
    for (const auto& [slot, equipGroup] : hero->playerEquipGroup) {
        const SkillGroup* group = equipGroup.group();
        const auto* row = group ? group->GetCurrentSingleSkill() : nullptr;
        if (!row) continue;
        const auto type = SkillGroupData::GroupType(group->groupType);
        const double hp = worn ? worn->GetGroupSkillHpEnhance(type, group->groupIndex) : 1.0f;
        const double atk = worn ? worn->GetGroupSkillAtkEnhance(type, group->groupIndex) : 1.0f;
        const double attack = row->BaseAttack * atk * static_cast<double>(equip_atk_addtion) *
                              static_cast<double>(acupoint_atk_addtion) *
                              static_cast<double>(school_atk_addtion);
        const double health = row->BaseHealth * hp * static_cast<double>(equip_hp_addtion) *
                              static_cast<double>(acupoint_hp_addtion) *
                              static_cast<double>(school_hp_addtion);
        // An attack of 300 and a health of 700 at merge level 1 add about 75: 1000 times 0.05,
        // times 1.5. The temporary boost stays out of this figure.
        battlePower += (attack + health) * kPowerRate * mergeFactor(equipGroup.groupLv());
    }
}

// Leaves totalAttack and the current health as they are: the attack follows at the next
// CalculatePlayerAtk, the clamp at the next setCurHealth.
void CStatus::OnChangeSkill() {
    CalculateSkillHealth();
    RefreshPower();
}

// Both rates have to be stored before OnChangeSkill, because RefreshPower multiplies by them.
void CStatus::onChangeEquipment(const CEquipment& worn) {
    equip_atk_addtion = worn.GetTotalAtkAddtion();
    equip_hp_addtion = worn.GetTotalHpAddtion();
    OnChangeSkill();
}

void CStatus::onGainAcupoint(const CAcupoint& acupoint) {
    acupoint_atk_addtion = acupoint.GetTotalAtkAddtion();
    acupoint_hp_addtion = acupoint.GetTotalHpAddtion();
    OnChangeSkill();
}

// Takes no argument because the school totals come from SchoolHelper's static functions; call it
// once the new school is in force there.
void CStatus::onSchoolChange() {
    school_atk_addtion = SchoolHelper::GetTotalAtkAddtion();
    school_hp_addtion = SchoolHelper::GetTotalHpAddtion();
    OnChangeSkill();
}
