// The duel as far as the fighters reach it: opponents, hits, heals and the death check.
#include <cmath>

#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "combat/trace/CombatTrace.h"

namespace {

CControler* live(const engine::Ref<CControler>& ref) {
    CControler* c = ref.get();
    return c && !c->isDestroyPending() ? c : nullptr;
}

}  // namespace

void BattleManager::BeginBattleRound(bool) {
    _isUnderSingleBattle = true;
    curBattleRoundCount_ = 0;
}

CControler* BattleManager::GetOther(bool isPlayer) const {
    return isPlayer ? live(currentTargetEnemy) : live(playerCtl);
}

CControler* BattleManager::GetCurEnemy(const CControler* ctl) const {
    return GetOther(ctl && ctl->cType() == CControler::CType::Player);
}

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
    const double realDamage = damage * static_cast<double>(criticalRate_);
    CombatTrace::Add(CombatTrace::Kind::Hit, controler->gameObject().name(), other->gameObject().name(), {},
                     realDamage);
    other->OnDagame(realDamage);
}

void BattleManager::Recover(CControler* controler, double heal) {
    if (!controler || heal <= 0) return;
    if (CStatus* status = controler->Status()) status->Revover(heal);
}

void BattleManager::CheckDeath() {
    if (CControler* hero = live(playerCtl); hero && hero->Status() && hero->Status()->curHealth() <= 0) {
        hero->Status()->InvokeOnDead();
        return;
    }
    if (CControler* target = live(currentTargetEnemy);
        target && target->Status() && target->Status()->curHealth() <= 0)
        target->Status()->InvokeOnDead();
}

void BattleManager::OnCharacterDead(CControler* controler) {
    std::erase_if(playerEnemyCtls,
                  [&](const engine::Ref<CControler>& e) { return !e || e.get() == controler; });
}
