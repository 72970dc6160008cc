/*
 * Turns a progress record into what it is worth, looking up the line's configuration by uid in
 * each call. Opened points add up one by one, while the line's effect counts only when its last
 * point is open. An unknown line gives neutral answers: null, false, zero or the fallback.
 */
#include "features/acupoints/PlayerAcupoint.h"

#include "core/config/GameConfigMgr.h"
#include "engine/base/Number.h"

std::shared_ptr<AcupointsData> PlayerAcupoint::acupointsData() const {
    return GameConfigMgr::HasInstance() ? GameConfigMgr::Instance()->FindAcupointsData(uid) : nullptr;
}

bool PlayerAcupoint::Usable() const {
    const auto data = acupointsData();
    // For a line of 5 points, -1 to 4 is usable and 5 is not.
    return data && unlockIndex >= -1 && unlockIndex < static_cast<int>(data->acupoints.size());
}

const AcupointsData::Acupoint* PlayerAcupoint::GetAcupoint(int index) const {
    const auto data = acupointsData();
    if (!data || index < 0 || index >= static_cast<int>(data->acupoints.size())) return nullptr;
    return &data->acupoints[static_cast<size_t>(index)];
}

bool PlayerAcupoint::isAllAcuUnlock() const {
    const auto data = acupointsData();
    // With 5 points the line is complete from index 4.
    return data && unlockIndex >= static_cast<int>(data->acupoints.size()) - 1;
}

float PlayerAcupoint::additions(float AcupointsData::Acupoint::*addition) const {
    float sum = 0;
    // At -1 the loop does not run and the sum is 0; indexes past the line add nothing, as
    // GetAcupoint returns null for them.
    for (int i = 0; i <= unlockIndex; ++i)
        if (const AcupointsData::Acupoint* point = GetAcupoint(i)) sum += point->*addition;
    return sum;
}

float PlayerAcupoint::GetAtkAddtion() const {
    return additions(&AcupointsData::Acupoint::atkAddtion);
}

float PlayerAcupoint::GetHpAddtion() const {
    return additions(&AcupointsData::Acupoint::hpAddtion);
}

float PlayerAcupoint::effectValue(AcupointsData::EffectType type, float fallback) const {
    const auto data = acupointsData();
    if (!data || !isAllAcuUnlock() || data->effectData.effectType != type ||
        data->effectData.effectParams.empty())
        return fallback;
    // A parameter that does not read as a number gives the fallback as well.
    return engine::parseFloat(data->effectData.effectParams[0]).value_or(fallback);
}

float PlayerAcupoint::GetAtkMulti() const {
    // The attack and bonus multipliers are 2 without the effect, while the duration multipliers
    // below fall back to 1, meaning unchanged.
    return effectValue(AcupointsData::EffectType::D_AtkMulti, 2);
}

float PlayerAcupoint::GetBonusMulti() const {
    return effectValue(AcupointsData::EffectType::D_BonusMulti, 2);
}

float PlayerAcupoint::GetAutoDurationMulti() const {
    return effectValue(AcupointsData::EffectType::AutoDuration, 1);
}

float PlayerAcupoint::GetAtkDurationMulti() const {
    return effectValue(AcupointsData::EffectType::D_AtkDuration, 1);
}

float PlayerAcupoint::GetBonusDurationMulti() const {
    return effectValue(AcupointsData::EffectType::D_BonusDuration, 1);
}

int PlayerAcupoint::GetGainAcuEnhance() const {
    const auto data = acupointsData();
    // The condition converts to 1 or 0.
    return data && isAllAcuUnlock() &&
           data->effectData.effectType == AcupointsData::EffectType::GainAcuEnhance;
}

int PlayerAcupoint::GetTreasureAddition() const {
    const auto data = acupointsData();
    return data && isAllAcuUnlock() &&
           data->effectData.effectType == AcupointsData::EffectType::TreasureAddition;
}
