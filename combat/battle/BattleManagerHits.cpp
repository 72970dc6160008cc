// The duel as the fighters reach it: opponents, hits, heals and the death check.
#include <cmath>

#include "combat/battle/BattleManager.h"
#include "combat/buffs/BuffHelper.h"
#include "combat/buffs/CBuffer.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CEquipment.h"
#include "combat/fighter/CStatus.h"
#include "combat/trace/CombatTrace.h"
#include "core/TimerManager.h"
#include "core/Utils.h"

namespace {

// A fighter that is gone and one already marked for destruction both come back as null, so callers
// need a single check.
CControler* live(const engine::Ref<CControler>& ref) {
    CControler* c = ref.get();
    return c && !c->isDestroyPending() ? c : nullptr;
}

}  // namespace

// isPlayer names the side that asks, not the side wanted: true gives the current enemy, false
// gives the hero.
CControler* BattleManager::GetOther(bool isPlayer) const {
    return isPlayer ? live(currentTargetEnemy) : live(playerCtl);
}

// A null ctl counts as not being the player, so the answer is then the hero.
CControler* BattleManager::GetCurEnemy(const CControler* ctl) const {
    return GetOther(ctl && ctl->cType() == CControler::CType::Player);
}

// Only the gap along z counts. The result is also 0 when either fighter is missing, so 0 alone
// does not prove that they touch.
float BattleManager::CharacterDiantance() const {
    const CControler* hero = live(playerCtl);
    const CControler* target = live(currentTargetEnemy);
    if (!hero || !target) return 0;
    return std::fabs(hero->transform().position().z - target->transform().position().z);
}

void BattleManager::DamageOther(CControler* controler, double damage) {
    if (!_isUnderSingleBattle || !controler) return;
    CControler* other = GetCurEnemy(controler);
    if (!other) return;
    const CBuffer* attackerBuffs = controler->cBuffer();
    // A fighter may have no buffer. Without the attacker's, only the critical factor applies:
    // damage 100 at a criticalRate_ of 1.5 lands as 150, and the defender's buffs are not
    // consulted.
    const CBuffer* defenderBuffs = other->cBuffer();
    // Every hit of an attack takes the critical factor fixed when the turn was judged.
    const double realDamage = attackerBuffs
                                  ? attackerBuffs->CalculateRealDamage(damage, defenderBuffs, criticalRate_)
                                  : damage * static_cast<double>(criticalRate_);
    CombatTrace::Add(CombatTrace::Kind::Hit, controler->gameObject().name(), other->gameObject().name(),
                     isAtkCritical_ ? "critical" : "", realDamage);
    // The damage lands before the life steal below, which is worked out from realDamage and not
    // from the health the defender had left, so an overkill hit still heals by its full size.
    other->OnDagame(realDamage);
    if (BattleView* view = View()) view->ShowDamage(realDamage, other, isAtkCritical_);

    // Life steal, scaled by the attacker's heal factor.
    const CEquipment* worn = controler->cEquipment();
    // Without equipment the factor 1 leaves the heal unscaled; without a buffer the heal is 0 and
    // the block below is skipped.
    const float healFactor = worn ? worn->GetHealAddtion() : 1.0f;
    const double blood =
        static_cast<double>(healFactor) * (attackerBuffs ? attackerBuffs->CalculateBlood(realDamage) : 0);
    if (blood > 0) {
        BuffHelper::ShowBuffText(
            BuffHelper::GetBuffName(CBuffType::xixue) + "+" + Utils::GetNumberString(blood, "0.00"),
            CBuffType::xixue, controler);
        BuffHelper::ShowHealEffect(controler);
        Recover(controler, blood);
    }

    // At most one buff text per hit, a moment after it: the defender's iron wall, else the attacker's
    // armour break.
    CBuffType text = CBuffType::Invaild;
    if (defenderBuffs && defenderBuffs->tiebiRate > 0)
        text = CBuffType::tiebi;
    else if (attackerBuffs && attackerBuffs->pofangRate > 0)
        text = CBuffType::pofang;
    if (text == CBuffType::Invaild) return;
    // The callback runs 0.15 seconds later, when the fighter may be destroyed, so it holds a
    // checked reference instead of the raw pointer. Either text rises over the defender, even the
    // one chosen from the attacker's buffs.
    const engine::Ref<CControler> target(other);
    TimerManager::Instance()->ApplyTimer(
        0.15f,
        [target, text] {
            if (CControler* shown = target.get())
                BuffHelper::ShowBuffText(BuffHelper::GetBuffName(text), text, shown);
        },
        false);
}

// Here controler is the one who deals the damage and its opponent takes it. Neither side's buffs
// nor the critical factor change the amount.
void BattleManager::FixedDamageOther(CControler* controler, double damage, bool canDeath) {
    if (!_isUnderSingleBattle || !controler) return;
    CControler* other = GetCurEnemy(controler);
    if (!other || !other->Status()) return;
    // A fixed hit without death leaves its victim at 1 health at least.
    const double health = other->Status()->curHealth();
    // With canDeath false, health 30 and damage 50, the loss becomes 29 and 1 health remains.
    // Damage equal to the health is capped too: 50 against 50 takes 49.
    const double lost = canDeath || health > damage ? damage : health - 1;
    CombatTrace::Add(CombatTrace::Kind::Hit, controler->gameObject().name(), other->gameObject().name(),
                     "fixed", lost);
    other->OnDagame(lost);
    BuffHelper::ShowBuffText(
        BuffHelper::GetBuffName(CBuffType::du) + "-" + Utils::GetNumberString(damage, "0.00"), CBuffType::du,
        other);
}

void BattleManager::Recover(CControler* controler, double heal) {
    // Zero and negative amounts are dropped here, so a heal can never be used to lower health.
    if (!controler || heal <= 0) return;
    if (CStatus* status = controler->Status()) status->Revover(heal);
}

void BattleManager::CheckDeath() {
    // The hero is checked first and the return ends the check, so when both fighters stand at 0
    // only the hero's death is raised.
    if (CControler* hero = live(playerCtl); hero && hero->Status() && hero->Status()->curHealth() <= 0) {
        hero->Status()->InvokeOnDead();
        return;
    }
    if (CControler* target = live(currentTargetEnemy);
        target && target->Status() && target->Status()->curHealth() <= 0)
        target->Status()->InvokeOnDead();
}
