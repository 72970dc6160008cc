/*
 * Keeps the hero's meridian lines, each a uid with the index of its last unlocked point, and
 * derives bonuses from them. GainAcupoint records progress and then has the status react to it.
 * The bonus queries match each line with its configuration through usable. Attack and health
 * additions count every unlocked point, whereas effects count only for completed lines. Effect
 * results are cached until the list of lines changes; the additions are summed anew on each call.
 */
#include "combat/fighter/CAcupoint.h"

#include <algorithm>
#include <string>

#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "core/config/GameConfig.h"
#include "core/config/GameConfigMgr.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(CAcupoint)

void CAcupoint::onCreate() {
    cControler_ = getComponent<CControler>();
    // Meditation grows with the hero's completed gathering lines.
    const engine::Ref<CAcupoint> self(this);
    // The configuration keeps this callback, so it captures a Ref instead of the bare pointer and
    // answers 0 once that is empty.
    GameConfig::SetGainAcuEnhanceSource([self] { return self ? self->GetGainAcuEnhance() : 0; });
}

void CAcupoint::InitCAcupoionts(const std::vector<PlayerAcupoint>& saved) {
    // Every restored line recomputes the hero; the loop runs over a copy in case the list is ours.
    const std::vector<PlayerAcupoint> lines = saved;
    for (const auto& line : lines) GainAcupoint(line.uid, line.unlockIndex);
}

void CAcupoint::GainAcupoint(int uid, int pointIndex) {
    bool known = false;
    for (auto& line : CAcupoints)
        if (line.uid == uid) {
            // The index is set outright, not raised to the larger of the two, so a lower one also
            // takes effect.
            line.unlockIndex = pointIndex;
            known = true;
            break;
        }
    if (!known) CAcupoints.emplace_back(uid, pointIndex);
    // If onCreate has not filled the cached fighter, it is looked up here; without any fighter the
    // status on the same object is used. The status is told only after the list has changed,
    // because it receives this component to read from.
    const CControler* hero = cControler_ ? cControler_.get() : getComponent<CControler>();
    if (CStatus* status = hero ? hero->Status() : getComponent<CStatus>()) status->onGainAcupoint(*this);
}

int CAcupoint::GetAcuNextPointIndex(int uid) const {
    // The stored index is the last unlocked point, so -1 leads to point 0, and so does a line that
    // is not in the list.
    for (const auto& line : CAcupoints)
        if (line.uid == uid) return line.unlockIndex + 1;
    return 0;
}

const AcupointsData* CAcupoint::usable(const PlayerAcupoint& line) const {
    const auto data =
        GameConfigMgr::HasInstance() ? GameConfigMgr::Instance()->FindAcupointsData(line.uid) : nullptr;
    const bool known = data != nullptr;
    // A line of 10 points accepts -1 to 9, where -1 means that none is unlocked. The loop in
    // totalAddition relies on this check to stay within the points.
    if (known && line.unlockIndex >= -1 && line.unlockIndex < static_cast<int>(data->acupoints.size()))
        return data.get();
    // The insertion succeeds only for a new pair of line and index, so repeated queries do not
    // repeat the warning.
    if (warned_.emplace(line.uid, line.unlockIndex).second)
        engine::Log::warning("CAcupoint: the saved meridian line " + std::to_string(line.uid) + " at point " +
                             std::to_string(line.unlockIndex) +
                             (known ? " lies past its line" : " has no configuration") +
                             "; it counts for nothing and is kept in the save");
    return nullptr;
}

bool CAcupoint::isComplete(const PlayerAcupoint& line, const AcupointsData& data) const {
    // The size is made signed before 1 is subtracted; an empty list would otherwise wrap to a huge
    // number. A line without points is complete at -1.
    return line.unlockIndex >= static_cast<int>(data.acupoints.size()) - 1;
}

// The fallback stands for an unusable or unfinished line, another effect type, or a parameter that
// is missing or not a number.
float CAcupoint::lineValue(const PlayerAcupoint& line, EffectType type, float fallback) const {
    const AcupointsData* data = usable(line);
    if (!data || !isComplete(line, *data) || data->effectData.effectType != type) return fallback;
    const auto& params = data->effectData.effectParams;
    const auto value = params.empty() ? std::nullopt : engine::parseFloat(params[0]);
    if (!value) {
        // usable accepts no index below -1, so the key -2 keeps this warning apart from any
        // accepted point of the line.
        if (warned_.emplace(line.uid, -2).second)
            engine::Log::warning("CAcupoint: the meridian line " + std::to_string(line.uid) +
                                 " has no number for its effect; it counts as none");
        return fallback;
    }
    return *value;
}

float CAcupoint::firstMulti(EffectType type) const {
    // The first completed line of the type decides, even if its value cannot be read, in which
    // case the result is 2. Later lines are not consulted.
    for (const auto& line : CAcupoints) {
        const AcupointsData* data = usable(line);
        if (data && isComplete(line, *data) && data->effectData.effectType == type)
            return lineValue(line, type, 2);
    }
    return 2;
}

float CAcupoint::durationMulti(EffectType type) const {
    // Each line's value replaces the last; the first value above 1 stops the walk.
    float result = 1;
    // List order decides, not size: values of 1.2 and 1.5 give 1.2. A line that does not apply
    // puts the result back to 1.
    for (const auto& line : CAcupoints) {
        result = lineValue(line, type, 1);
        if (result > 1) break;
    }
    return result;
}

// Counts lines without reading their effect parameters, so two completed lines of the type give 2.
int CAcupoint::countComplete(EffectType type) const {
    int count = 0;
    for (const auto& line : CAcupoints) {
        const AcupointsData* data = usable(line);
        if (data && isComplete(line, *data) && data->effectData.effectType == type) ++count;
    }
    return count;
}

float CAcupoint::totalAddition(float AcupointsData::Acupoint::*addition) const {
    // Starts at 1 so that the result can serve as a multiplier: additions of 0.25 and 0.25 on one
    // line and 0.5 on another give 2. Unfinished lines contribute their unlocked points.
    float total = 1;
    for (const auto& line : CAcupoints) {
        const AcupointsData* data = usable(line);
        if (!data) continue;
        float sum = 0;
        for (int i = 0; i <= line.unlockIndex; ++i) sum += data->acupoints[i].*addition;
        total += sum;
    }
    return total;
}

float CAcupoint::GetTotalAtkAddtion() const {
    return totalAddition(&AcupointsData::Acupoint::atkAddtion);
}

float CAcupoint::GetTotalHpAddtion() const {
    return totalAddition(&AcupointsData::Acupoint::hpAddtion);
}

template <class F>
double CAcupoint::keptResult(Kept which, F compute) const {
    if (CAcupoints.empty()) return static_cast<double>(compute());  // nothing to walk
    // Lengths and order are compared as well as values. Only the lines are checked, so the cached
    // results rely on the configuration staying the same.
    const bool same = std::equal(CAcupoints.begin(), CAcupoints.end(), keptLines_.begin(), keptLines_.end(),
                                 [](const PlayerAcupoint& a, const PlayerAcupoint& b) {
                                     return a.uid == b.uid && a.unlockIndex == b.unlockIndex;
                                 });
    if (!same) {
        keptLines_ = CAcupoints;
        // All results belong to the same copy of the lines, so they are dropped together and each
        // is computed again when next asked for.
        kept_.fill(std::nullopt);
    }
    std::optional<double>& slot = kept_[static_cast<std::size_t>(which)];
    // A double holds every float and int exactly, so the getters lose nothing when they cast back.
    // Each getter needs its own Kept value, or it would return another's result.
    if (!slot) slot = static_cast<double>(compute());
    return *slot;
}

float CAcupoint::GetAtkMulti() const {
    return static_cast<float>(
        keptResult(Kept::AtkMulti, [this] { return firstMulti(EffectType::D_AtkMulti); }));
}

float CAcupoint::GetBonusMulti() const {
    return static_cast<float>(
        keptResult(Kept::BonusMulti, [this] { return firstMulti(EffectType::D_BonusMulti); }));
}

float CAcupoint::GetAtkDurationMulti() const {
    return static_cast<float>(
        keptResult(Kept::AtkDuration, [this] { return durationMulti(EffectType::D_AtkDuration); }));
}

float CAcupoint::GetBonusDurationMulti() const {
    return static_cast<float>(
        keptResult(Kept::BonusDuration, [this] { return durationMulti(EffectType::D_BonusDuration); }));
}

float CAcupoint::GetAutoDurationMulti() const {
    return static_cast<float>(
        keptResult(Kept::AutoDuration, [this] { return durationMulti(EffectType::AutoDuration); }));
}

int CAcupoint::GetGainAcuEnhance() const {
    return static_cast<int>(
        keptResult(Kept::GainAcuEnhance, [this] { return countComplete(EffectType::GainAcuEnhance); }));
}

int CAcupoint::GetTreasureAddition() const {
    return static_cast<int>(
        keptResult(Kept::Treasure, [this] { return countComplete(EffectType::TreasureAddition); }));
}
