// A fighter's buff component: the rates that applying a buff sets, the damage formula, the critical
// and double-attack rolls, the three heals and the poison tick that read them.
#pragma once

#include <vector>

#include "combat/buffs/CBuffType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class CControler;
class CStatus;

class CBuffer : public engine::Component {
public:
    float qianghuaRate = 0;
    float lianjiRate = 0;
    float xixueRate = 0;
    float baojiRate = 0;
    double duDamage = 0;
    float duEndCount = 0;
    bool inDu = false;
    float pofangRate = 0;
    float shixueRate = 0;
    float shuairuoRate = 0;
    float tiebiRate = 0;
    float huifuRate = 0;
    float xuliRate = 0;

    // The fighter of the same object, found on first use.
    CControler* controler() const;

    void AddBuff(CBuffType cBuffType, const std::vector<float>& buffParams);
    void RemoveBuff(CBuffType cBuffType);
    void ClearAllBuff();

    // The damage of a hit after this attacker's and the defender's buffs; `other` may be missing.
    double CalculateRealDamage(double damage, const CBuffer* other, float criticalRate) const;
    // Each spends its chance: a second roll in the same attack fails.
    bool RandomIsCritical();
    bool RandomIsNextAttack();
    double CalculateBlood(double realdamage) const;
    double CalculateKillHeal(const CStatus& cStatus) const;
    double CalculateHeal(const CStatus& cStatus) const;
    // One tick of this owner's poison on its opponent.
    void CheckDuDamage();

    // The owner's equipment bonus to a kind's rate; 0 without an equipment component.
    float BuffValueEnhance(CBuffType type) const;

private:
    bool roll(float& rate, CBuffType type, const char* what);

    mutable engine::Ref<CControler> _controler;
};
