// The player's progress on one meridian line: the line's uid and the index of its last opened point,
// with what the opened points and the completed line are worth (read from the line's configuration).
#pragma once

#include <memory>

#include "engine/base/Reflect.h"
#include "features/acupoints/AcupointsData.h"

class PlayerAcupoint {
public:
    int uid = 0;
    int unlockIndex = -1;  // -1: no point opened yet

    PlayerAcupoint() = default;
    PlayerAcupoint(int uid, int unlockIndex) : uid(uid), unlockIndex(unlockIndex) {}

    // The line's configuration, looked up each time; none for an unknown line.
    std::shared_ptr<AcupointsData> acupointsData() const;
    // A known line whose last opened point lies on it (-1 included); other records count for nothing.
    bool Usable() const;
    // The point at that index, or none outside the line.
    const AcupointsData::Acupoint* GetAcupoint(int index) const;
    bool isAllAcuUnlock() const;
    float GetAtkAddtion() const;
    float GetHpAddtion() const;
    float GetAtkMulti() const;
    float GetBonusMulti() const;
    float GetAutoDurationMulti() const;
    float GetAtkDurationMulti() const;
    float GetBonusDurationMulti() const;
    int GetGainAcuEnhance() const;
    int GetTreasureAddition() const;

    FIELDS(engine::NoBase, uid, unlockIndex)

private:
    float additions(float AcupointsData::Acupoint::*addition) const;
    // The first effect parameter of the complete line with that effect, else `fallback`.
    float effectValue(AcupointsData::EffectType type, float fallback) const;
};
