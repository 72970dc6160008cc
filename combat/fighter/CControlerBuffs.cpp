// The fighter's buff records: recording with a lifetime, applying at the duel's moments, expiry and
// dispels.
#include <algorithm>

#include "combat/buffs/BuffHelper.h"
#include "combat/buffs/CBuffer.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CEquipment.h"
#include "core/Utils.h"

namespace {

using Effect = CControler::UsedBuff::EffectType;

bool oneOf(CBuffType type, std::initializer_list<CBuffType> kinds) {
    return std::find(kinds.begin(), kinds.end(), type) != kinds.end();
}

}  // namespace

// Turns a buff into a half-open window: the start counts, the end does not. A qianghua recorded at
// attack 5 with a first parameter of 2 gets start 6 and end 8, so it covers attacks 6 and 7.
CControler::UsedBuff::UsedBuff(const BuffData& data, int attackUid, int round, const CControler& owner)
    : buffData(data) {
    const int p1 = Utils::TruncToInt(data.Param(1));
    switch (data.buffType) {
        case CBuffType::qianghua:
            effectType = Effect::AttackUid;
            starAttackUid = attackUid + 1;
            endAttackUid = attackUid + 1 + p1;
            break;
        // Covers the next attack alone, whatever the parameters say: recorded at 5, it runs from 6
        // and has ended at 7.
        case CBuffType::xuli:
            effectType = Effect::AttackUid;
            starAttackUid = attackUid + 1;
            endAttackUid = attackUid + 2;
            break;
        // Carries no end, so ClearUsedBuff never drops it; it goes only through ClearSpecialBuff
        // or ClearAllBuff.
        case CBuffType::du:
            effectType = Effect::Time;
            break;
        case CBuffType::pofang:
        case CBuffType::shuairuo:
        case CBuffType::tiebi: {
            // The owner may wear no equipment component, which adds no rounds. Recorded in round 3
            // with parameter 2 and one bonus round, the window is 4 to 7, so rounds 4, 5 and 6 are
            // covered.
            const CEquipment* worn = owner.cEquipment();
            effectType = Effect::Round;
            startRound = round + 1;
            endRound = round + 1 + p1 + (worn ? worn->GetBuffRoundEnhance(data.buffType) : 0);
            break;
        }
        // Any other type is in force for the very attack it is recorded at and has ended at the
        // next one.
        default:
            effectType = Effect::AttackUid;
            starAttackUid = attackUid;
            endAttackUid = attackUid + 1;
            break;
    }
}

bool CControler::UsedBuff::HasStarted(int attackUid, int round) const {
    switch (effectType) {
        case Effect::AttackUid:
            return starAttackUid <= attackUid;
        case Effect::Round:
            return startRound <= round;
        case Effect::Time:
            return true;
    }
    return false;
}

bool CControler::UsedBuff::HasEnded(int attackUid, int round) const {
    switch (effectType) {
        case Effect::AttackUid:
            return endAttackUid <= attackUid;
        case Effect::Round:
            return endRound <= round;
        case Effect::Time:
            return false;
    }
    return false;
}

// Only records; nothing reaches the buffer until SetUpUsedBuff. Each type has at most one record,
// so recording a held type again does not stack: it replaces the parameters and restarts the
// window.
void CControler::AddUsedBuff(const std::vector<BuffData>& buffDatas, int attackUid, int round) {
    for (const auto& data : buffDatas) {
        if (data.buffType == CBuffType::Invaild) continue;
        UsedBuff used(data, attackUid, round, *this);
        const auto held = std::find_if(usedBuffList_.begin(), usedBuffList_.end(),
                                       [&](const auto& entry) { return entry.first == data.buffType; });
        if (held != usedBuffList_.end())
            held->second = std::move(used);
        else
            usedBuffList_.emplace_back(data.buffType, std::move(used));
    }
}

// Applies again, on each call, every started record that matches the filter. HasEnded is not
// consulted here, so a record keeps being applied until ClearUsedBuff drops it.
void CControler::SetUpUsedBuff(int attackUid, int round, int filter) {
    // One recorded dispel acts at once, whatever the filter and its start.
    const auto dispel = std::find_if(usedBuffList_.begin(), usedBuffList_.end(), [](const auto& entry) {
        return entry.first == CBuffType::paidu || entry.first == CBuffType::qiangqusan;
    });
    if (dispel != usedBuffList_.end()) {
        // Copied because ClearSpecialBuff below erases the record this would otherwise refer to.
        const BuffData data = dispel->second.buffData;
        const CControler* other = Other();
        if (other &&
            (other->ContainSpecialBuff(CBuffType::shuairuo) || other->ContainSpecialBuff(CBuffType::pofang) ||
             other->ContainSpecialBuff(CBuffType::du)))
            BuffHelper::ShowPaiDuEffect(this);
        RealAddBuff(data);
        // Dropping the record here also keeps the loop below from applying the same dispel a
        // second time.
        ClearSpecialBuff(data.buffType);
    }
    // Applying acts on the opponent's records at most, never on these; still, walk a copy.
    const auto recorded = usedBuffList_;
    for (const auto& [type, used] : recorded)
        if (Utils::ContainBuffType(type, filter) && used.HasStarted(attackUid, round))
            RealAddBuff(used.buffData);
}

// Collects the ended types first, since erasing inside the walk would invalidate its iterators. An
// end equal to the given attack or round already counts as ended.
void CControler::ClearUsedBuff(int attackUid, int round) {
    std::vector<CBuffType> ended;
    for (const auto& [type, used] : usedBuffList_)
        if (used.HasEnded(attackUid, round)) ended.push_back(type);
    for (const CBuffType type : ended) {
        ReadRemoveBuff(type);
        std::erase_if(usedBuffList_, [&](const auto& entry) { return entry.first == type; });
    }
}

// A type without a record leaves the buffer and the icon untouched.
void CControler::ClearSpecialBuff(CBuffType cBuffType) {
    const auto held = std::find_if(usedBuffList_.begin(), usedBuffList_.end(),
                                   [&](const auto& entry) { return entry.first == cBuffType; });
    if (held == usedBuffList_.end()) return;
    usedBuffList_.erase(held);
    ReadRemoveBuff(cBuffType);
}

// Looks at the records, not at the buffer, so a buff counts from the moment it is recorded, even
// if its first round is still to come.
bool CControler::ContainSpecialBuff(CBuffType cBuffType) const {
    return std::any_of(usedBuffList_.begin(), usedBuffList_.end(),
                       [&](const auto& entry) { return entry.first == cBuffType; });
}

void CControler::ClearAllBuff() {
    usedBuffList_.clear();
    if (CBuffer* buffer = cBuffer()) buffer->ClearAllBuff();
    BuffHelper::ClearAllBuffIcon(this);
    // Needed here because this path bypasses ReadRemoveBuff, which otherwise hides the effect when
    // xuli goes.
    BuffHelper::HideXuliEffect(this);
}

void CControler::RealAddBuff(const BuffData& buffData) {
    CBuffer* buffer = cBuffer();
    // Without a buffer neither text nor icon appears, though the record stays in the list.
    if (!buffer) return;
    const CBuffType type = buffData.buffType;
    // The listed types show no name text; they still get their buffer entry and icon.
    if (!oneOf(type, {CBuffType::du, CBuffType::baoji, CBuffType::xixue, CBuffType::huifu, CBuffType::lianji,
                      CBuffType::shixue, CBuffType::tiebi, CBuffType::pofang, CBuffType::qiangqusan})) {
        // A shuairuo is announced over the opponent, while its buffer entry and icon belong to
        // this fighter.
        CControler* over = type == CBuffType::shuairuo ? Other() : this;
        BuffHelper::ShowBuffText(BuffHelper::GetBuffName(type), type, over);
    }
    buffer->AddBuff(type, buffData.buffParams);
    BuffHelper::AddBuffIcon(type, this);
}

void CControler::ReadRemoveBuff(CBuffType buffType) {
    CBuffer* buffer = cBuffer();
    if (!buffer) return;
    buffer->RemoveBuff(buffType);
    BuffHelper::RemoveBuffIcon(buffType, this);
    if (buffType == CBuffType::xuli) BuffHelper::HideXuliEffect(this);
}
