/*
 * Holds a fighter's current buff rates and turns them into damage, rolls, healing and poison
 * ticks. AddBuff overwrites the fields, RemoveBuff zeroes them, and the calculations read them,
 * with zero meaning that the buff is off. An equipment bonus counts only while its buff is
 * running. Poison is the one buff whose remaining count is kept here. Cleansing and the end of
 * poison go through the fighter's ClearSpecialBuff rather than straight to the fields.
 */
#include "combat/buffs/CBuffer.h"

#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CEquipment.h"
#include "combat/fighter/CStatus.h"
#include "combat/trace/CombatTrace.h"
#include "core/Utils.h"
#include "engine/base/Random.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(CBuffer)

CControler* CBuffer::controler() const {
    // The result is cached in a mutable reference so that const methods can use it. While no
    // fighter is found, each call searches again.
    if (!_controler) _controler = getComponent<CControler>();
    return _controler.get();
}

float CBuffer::BuffValueEnhance(CBuffType type) const {
    const CControler* owner = controler();
    const CEquipment* worn = owner ? owner->cEquipment() : nullptr;
    return worn ? worn->GetBuffValueEnhance(type) : 0.0f;
}

// ---------------------------------------------------------------------------------------------
// Applying and removing

void CBuffer::AddBuff(CBuffType cBuffType, const std::vector<float>& buffParams) {
    // A missing parameter reads as 0. A du without its second parameter therefore still deals one
    // tick before it ends.
    const auto p = [&](std::size_t i) { return i < buffParams.size() ? buffParams[i] : 0.0f; };
    CControler* owner = controler();
    switch (cBuffType) {
        case CBuffType::qianghua:
            // As with the other rates, a new value replaces the old one and does not stack: 0.2
            // followed by 0.3 leaves 0.3.
            qianghuaRate = p(0);
            break;
        case CBuffType::baoji:
            baojiRate = p(0);
            break;
        case CBuffType::lianji:
            lianjiRate = p(0);
            break;
        case CBuffType::xixue:
            xixueRate = p(0);
            break;
        case CBuffType::du: {
            const CStatus* status = owner ? owner->Status() : nullptr;
            // The damage per tick is fixed when the poison is applied: attack 200 with a parameter
            // of 0.25 gives 50, and later changes of the attack do not alter it.
            duDamage = (status ? status->GetAttack() : 0) * static_cast<double>(p(0));
            inDu = true;
            duEndCount = p(1);
            break;
        }
        case CBuffType::pofang:
            pofangRate = p(0);
            break;
        case CBuffType::shixue:
            shixueRate = p(0);
            break;
        case CBuffType::shuairuo:
            shuairuoRate = p(0);
            break;
        case CBuffType::paidu:
        case CBuffType::qiangqusan: {
            // Debuffs are stored on the fighter who caused them, not on the one who suffers.
            // Freeing this fighter of du, shuairuo and pofang therefore means clearing them from
            // the opponent.
            CControler* other = owner && BattleManager::HasInstance()
                                    ? BattleManager::Instance()->GetCurEnemy(owner)
                                    : nullptr;
            // An opponent can only have been found through an owner, so owner may be used without
            // a check below this line.
            if (!other) break;
            const CEquipment* worn = owner->cEquipment();
            const bool strong = cBuffType == CBuffType::qiangqusan || (worn && worn->GetQiangQuSan());
            other->ClearSpecialBuff(CBuffType::du);
            other->ClearSpecialBuff(CBuffType::shuairuo);
            other->ClearSpecialBuff(CBuffType::pofang);
            // The strong form also strips the opponent's own advantages; the plain paidu leaves
            // them.
            if (strong) {
                other->ClearSpecialBuff(CBuffType::qianghua);
                other->ClearSpecialBuff(CBuffType::tiebi);
                other->ClearSpecialBuff(CBuffType::xuli);
            }
            break;
        }
        case CBuffType::tiebi:
            tiebiRate = p(0);
            break;
        case CBuffType::huifu:
            huifuRate = p(0);
            break;
        case CBuffType::xuli:
            xuliRate = p(0);
            break;
        case CBuffType::Invaild:
            break;
    }
}

void CBuffer::RemoveBuff(CBuffType cBuffType) {
    switch (cBuffType) {
        case CBuffType::qianghua:
            qianghuaRate = 0;
            break;
        case CBuffType::baoji:
            baojiRate = 0;
            break;
        case CBuffType::lianji:
            lianjiRate = 0;
            break;
        case CBuffType::xixue:
            xixueRate = 0;
            break;
        case CBuffType::du:
            duDamage = 0;
            duEndCount = 0;
            inDu = false;
            break;
        case CBuffType::pofang:
            pofangRate = 0;
            break;
        case CBuffType::shixue:
            shixueRate = 0;
            break;
        case CBuffType::shuairuo:
            shuairuoRate = 0;
            break;
        case CBuffType::tiebi:
            tiebiRate = 0;
            break;
        case CBuffType::huifu:
            huifuRate = 0;
            break;
        case CBuffType::xuli:
            xuliRate = 0;
            break;
        // These act once when applied and set no field, so there is nothing to undo.
        case CBuffType::paidu:
        case CBuffType::qiangqusan:
        case CBuffType::Invaild:
            break;
    }
}

void CBuffer::ClearAllBuff() {
    qianghuaRate = lianjiRate = xixueRate = baojiRate = 0;
    pofangRate = shixueRate = shuairuoRate = tiebiRate = huifuRate = xuliRate = 0;
    duEndCount = 0;
    // duDamage may keep its old value: CheckDuDamage does not read it while inDu is false, and the
    // next du overwrites it.
    inDu = false;
}

// ---------------------------------------------------------------------------------------------
// The damage formula

double CBuffer::CalculateRealDamage(double damage, const CBuffer* other, float criticalRate) const {
    const float eq = BuffValueEnhance(CBuffType::qianghua);
    // The weakness was caused by the defender, so its bonus comes from the defender's equipment,
    // not the attacker's.
    const float es = other ? other->BuffValueEnhance(CBuffType::shuairuo) : 0.0f;
    const float otherTiebi = other ? other->tiebiRate : 0.0f;
    const float otherShuairuo = other ? other->shuairuoRate : 0.0f;
    // The factors in single precision, as the game has always taken them.
    const float fQ = (qianghuaRate + 1.0f) + (qianghuaRate > 0 ? eq : 0.0f);
    const float fP = pofangRate + 1.0f;
    const float fX = xuliRate + 1.0f;
    const float fT = 1.0f - otherTiebi;
    // Clamped so that a weakness above 100 percent gives no damage rather than a negative amount.
    const float fS =
        static_cast<float>(Utils::Clamp01(1.0f - (otherShuairuo + (otherShuairuo > 0 ? es : 0.0f))));
    // The factors multiply instead of adding up. With damage 100, criticalRate 1, qianghuaRate
    // 0.5, the defender's tiebiRate 0.5 and shuairuoRate 0.25, and no bonuses, the result is 100 *
    // 1.5 * 0.5 * 0.75 = 56.25.
    return static_cast<double>(criticalRate) * damage * static_cast<double>(fQ) * static_cast<double>(fP) *
           static_cast<double>(fX) * static_cast<double>(fT) * static_cast<double>(fS);
}

// ---------------------------------------------------------------------------------------------
// Rolls and heals

bool CBuffer::roll(float& rate, CBuffType type, const char* what) {
    // Without a chance no random number is drawn and nothing is traced; equipment alone cannot
    // cause a hit.
    if (!(rate > 0)) return false;
    const int r = engine::Random::range(0, 100);
    const float chance = rate;
    // rate refers to the buff's own field, so its value is copied first. It is spent on a miss as
    // well as on a hit, until AddBuff sets it again.
    rate = 0;
    // The values are percentage points: a rate of 30 with a bonus of 5 hits when r is below 35.
    const bool hit = chance + BuffValueEnhance(type) > static_cast<float>(r);
    const CControler* owner = controler();
    CombatTrace::Add(CombatTrace::Kind::Random, owner ? std::string_view(owner->gameObject().name()) : "-",
                     what, hit ? "100 hit" : "100 miss", r);
    return hit;
}

bool CBuffer::RandomIsCritical() {
    return roll(baojiRate, CBuffType::baoji, "Critical");
}

bool CBuffer::RandomIsNextAttack() {
    return roll(lianjiRate, CBuffType::lianji, "NextAttack");
}

double CBuffer::CalculateBlood(double realdamage) const {
    if (xixueRate <= 0) return 0;
    // A rate of 0.25 with a bonus of 0.25 returns half of the damage dealt, 40 for 80.
    return static_cast<double>(xixueRate + BuffValueEnhance(CBuffType::xixue)) * realdamage;
}

double CBuffer::CalculateKillHeal(const CStatus& cStatus) const {
    if (shixueRate <= 0) return 0;
    // A share of the total health, independent of the damage dealt.
    return cStatus.totalHealth() * static_cast<double>(BuffValueEnhance(CBuffType::shixue) + shixueRate);
}

double CBuffer::CalculateHeal(const CStatus& cStatus) const {
    if (huifuRate <= 0) return 0;
    return cStatus.totalHealth() * static_cast<double>(BuffValueEnhance(CBuffType::huifu) + huifuRate);
}

void CBuffer::CheckDuDamage() {
    if (!inDu) return;
    CControler* owner = controler();
    const CEquipment* worn = owner ? owner->cEquipment() : nullptr;
    // Here the bonus scales the damage instead of being added to a rate: 0.5 raises a tick of 50
    // to 75. It is read at every tick, unlike the attack.
    const float factor = worn ? 1.0f + worn->GetBuffValueEnhance(CBuffType::du) : 1.0f;
    const double amount = duDamage * static_cast<double>(factor);
    if (owner && BattleManager::HasInstance())
        BattleManager::Instance()->FixedDamageOther(owner, amount, false);
    duEndCount -= 1;
    // A count of 2 gives two ticks; 2.5 gives three, because the poison ends only at zero or
    // below.
    if (duEndCount <= 0) {
        if (owner) owner->ClearSpecialBuff(CBuffType::du);
        // Set here too, so that the poison also ends when there is no owner to clear it.
        inDu = false;
    }
}
