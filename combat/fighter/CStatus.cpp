#include "combat/fighter/CStatus.h"

#include <algorithm>

#include "combat/trace/CombatTrace.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

REGISTER_COMPONENT(CStatus)

void CStatus::setCurHealth(double health) {
    _curHealth = std::clamp(health, 0.0, std::max(0.0, totalHealth()));
    CombatTrace::Add(CombatTrace::Kind::Health, gameObject().name(), {}, {}, _curHealth);
}

void CStatus::InitEnemyStatus() {
    totalAttack = BaseAttack;
    setCurHealth(totalHealth());
    hasDead = false;
    SetBodySolid(true);
}

void CStatus::GetDamage(double damage) {
    setCurHealth(_curHealth - damage);
}

void CStatus::Revover(double heal) {
    setCurHealth(_curHealth + heal);
}

void CStatus::Reborn() {
    setCurHealth(totalHealth());
    hasDead = false;
    SetBodySolid(true);
}

void CStatus::InvokeOnDead() {
    if (_curHealth > 0 || onDead.empty() || hasDead) return;
    hasDead = true;
    SetBodySolid(false);
    // A listener may add listeners; walk a copy.
    const auto listeners = onDead;
    for (const auto& listener : listeners)
        if (listener) listener();
}

void CStatus::SetBodySolid(bool solid) {
    if (auto* capsule = getComponent<engine::CapsuleCollider>()) capsule->isTrigger = !solid;
}
