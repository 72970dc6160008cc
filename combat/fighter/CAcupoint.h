// The hero's meridians: the player's progress on each meridian line, the attack and health additions of
// the opened points, and the effects of completed lines that the boosts, meditation and reward boxes read.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/acupoints/AcupointsData.h"
#include "features/acupoints/PlayerAcupoint.h"

class CControler;

class CAcupoint : public engine::Component {
public:
    // The lines in the order they were added, one per uid; none is ever removed.
    std::vector<PlayerAcupoint> CAcupoints;

    CControler* cControler() const { return cControler_.get(); }

    void InitCAcupoionts(const std::vector<PlayerAcupoint>& saved);
    // Sets the line's last opened point (not added to it); a new line is added.
    void GainAcupoint(int uid, int pointIndex);
    int GetAcuNextPointIndex(int uid) const;

    float GetTotalAtkAddtion() const;
    float GetTotalHpAddtion() const;
    float GetAtkMulti() const;
    float GetBonusMulti() const;
    float GetAtkDurationMulti() const;
    float GetBonusDurationMulti() const;
    float GetAutoDurationMulti() const;
    int GetGainAcuEnhance() const;
    int GetTreasureAddition() const;
    std::vector<PlayerAcupoint> ToSaveData() const { return CAcupoints; }

protected:
    void onCreate() override;

private:
    using EffectType = AcupointsData::EffectType;

    // The line's data when the record can be summed; a record with an unknown line or a point past its
    // line is skipped everywhere, with one warning, and kept as it is for the save.
    const AcupointsData* usable(const PlayerAcupoint& line) const;
    bool isComplete(const PlayerAcupoint& line, const AcupointsData& data) const;
    // The parameter of a complete line with that effect, else `fallback`.
    float lineValue(const PlayerAcupoint& line, EffectType type, float fallback) const;
    float firstMulti(EffectType type) const;
    float durationMulti(EffectType type) const;
    int countComplete(EffectType type) const;
    float totalAddition(float AcupointsData::Acupoint::*addition) const;

    // The effects the boosts and the main screen read every frame, each kept from its first read until
    // the lines change: every read compares the lines with the ones the kept results came from, so a
    // change by any path is seen. The configuration is loaded once, before any fighter exists.
    enum class Kept {
        AtkMulti,
        BonusMulti,
        AtkDuration,
        BonusDuration,
        AutoDuration,
        GainAcuEnhance,
        Treasure,
        Count
    };
    template <class F>
    double keptResult(Kept which, F compute) const;

    engine::Ref<CControler> cControler_;
    mutable std::set<std::pair<int, int>> warned_;
    mutable std::vector<PlayerAcupoint> keptLines_;
    mutable std::array<std::optional<double>, static_cast<std::size_t>(Kept::Count)> kept_{};
};
