// The game manager's acupoint power: meditations that gather it over a fixed time (sped up by adverts),
// their collection, and spending the power on the hero's next meridian point.
#include <algorithm>
#include <cmath>

#include "combat/fighter/CAcupoint.h"
#include "core/GameManager.h"
#include "core/StoredMoment.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/AdditionSaveData.h"
#include "engine/base/Log.h"
#include "features/acupoints/AcupointsData.h"

// Gathers acupoint power through timed meditations and spends it on the hero's meridians. A start
// stamps the moment, uses up one of the day's runs and raises inGainAcuPower; the time left is
// worked out on demand from that moment, and the payout lowers the flag, so one start pays once.
// The power then buys points, which a line opens strictly in order: the hero's component takes the
// point and its state is copied back into the addition record for saving.
bool GameManager::SyncGainAcuPower() {
    const auto gameConfig = GameConfigMgr::Instance()->gameConfig();
    if (!additionSaveData || !gameConfig) return false;
    AdditionSaveData& addition = *additionSaveData;
    if (addition.gainAcuPowerCount >= gameConfig->GetDayGainAcuCount()) return false;
    addition.gainAcuPowerTime = StoredMoment::Now();
    addition.gainAcuPowerCount += 1;
    addition.inGainAcuPower = true;
    Save();
    return true;
}

// Only counts the speed-up: GetGainAcuRestTime turns the count into a shorter run, and
// EndGainAcupower sets it back to 0 so that it does not carry over to the next one.
void GameManager::FasterGainAcuPower() {
    if (!additionSaveData) return;
    additionSaveData->gainAcuFasterCount += 1;
    Save();
}

float GameManager::GetGainAcuRestTime() const {
    const auto gameConfig = GameConfigMgr::Instance()->gameConfig();
    if (!additionSaveData || !gameConfig || !additionSaveData->inGainAcuPower) return 0;
    const float total =
        gameConfig->GetGainAcuOnceDuration() -
        gameConfig->GainAcuFasterTime * static_cast<float>(additionSaveData->gainAcuFasterCount);
    const float elapsed = static_cast<float>(
        StoredMoment::SecondsSince(additionSaveData->gainAcuPowerTime, "gainAcuPowerTime"));
    // If a run lasted 3600 seconds and each speed-up took off 600, two of them would leave a total
    // of 2400, and after 1000 seconds 1400 would remain. Many speed-ups can push the total below
    // zero, which also ends as 0 here.
    return total > elapsed ? total - elapsed : 0;
}

double GameManager::EndGainAcupower(bool isDouble) {
    const auto gameConfig = GameConfigMgr::Instance()->gameConfig();
    if (!additionSaveData || !gameConfig || !additionSaveData->inGainAcuPower) return 0;
    additionSaveData->inGainAcuPower = false;
    additionSaveData->gainAcuFasterCount = 0;
    // The base length counts here, not the sped-up one.
    const double gain = std::nearbyint((isDouble ? 2.0 : 1.0) * gameConfig->GetGainAcuPowerMulti() *
                                       gameConfig->GetAcuPowerPerSecond() *
                                       static_cast<double>(gameConfig->GainAcuOnceDuration));
    // The gain is already whole: in the default rounding mode nearbyint takes a half to the even
    // neighbour, so 2.5 gives 2 and 3.5 gives 4.
    additionSaveData->acuPower += gain;
    Save();
    return gain;
}

bool GameManager::GainAcupoint(int uid, int pointIndex) {
    CAcupoint* meridians = HeroAcupoint();
    if (!additionSaveData || !meridians) return false;
    const int expected = meridians->GetAcuNextPointIndex(uid);
    if (pointIndex != expected) {
        engine::Log::error("next unlockIndex = " + std::to_string(expected));
        engine::Log::error("pointIndex = " + std::to_string(pointIndex));
        return false;
    }
    const auto line = GameConfigMgr::Instance()->FindAcupointsData(uid);
    // The sign is tested before the cast, because a negative index would become a huge size_t.
    // This check keeps the read of the price below inside the list.
    if (!line || pointIndex < 0 || static_cast<size_t>(pointIndex) >= line->acupoints.size()) {
        engine::Log::error("No meridian point " + std::to_string(pointIndex) + " on line " +
                           std::to_string(uid));
        return false;
    }
    const double cost = line->acupoints[static_cast<size_t>(pointIndex)].needMat;
    if (additionSaveData->acuPower < cost) return false;
    additionSaveData->acuPower -= cost;
    meridians->GainAcupoint(uid, pointIndex);
    // Copied only after the component has taken the point, so the single Save below writes the
    // lowered power and the opened point together.
    additionSaveData->playerAcupoints = meridians->ToSaveData();
    Save();
    return true;
}

// The result points into the record's own list, which GainAcupoint replaces, so look it up again
// after a point is opened instead of keeping it.
const PlayerAcupoint* GameManager::FindPlayerAcupoint(int uid) const {
    if (!additionSaveData) return nullptr;
    const auto& lines = additionSaveData->playerAcupoints;
    const auto it =
        std::find_if(lines.begin(), lines.end(), [uid](const PlayerAcupoint& p) { return p.uid == uid; });
    return it == lines.end() ? nullptr : &*it;
}

int GameManager::GetAcuTreasureAddition() const {
    const CAcupoint* meridians = HeroAcupoint();
    return meridians ? meridians->GetTreasureAddition() : 0;
}

bool GameManager::AllAcupointsUnlock() const {
    if (!additionSaveData) return false;
    const GameConfigMgr* configs = GameConfigMgr::Instance();
    // One entry decides the answer: the line with the highest configured uid must stand at the
    // highest configured index. The other lines are not looked at.
    return std::any_of(additionSaveData->playerAcupoints.begin(), additionSaveData->playerAcupoints.end(),
                       [configs](const PlayerAcupoint& p) {
                           return p.uid == configs->MaxAcupointUid() &&
                                  p.unlockIndex == configs->MaxAcupointIndex();
                       });
}
