// The timed boosts of the player record.
#include "core/GameManager.h"

#include <algorithm>

#include "core/config/GameConfigMgr.h"
#include "core/save/PlayerSaveData.h"
#include "engine/base/Number.h"
#include "engine/time/DateTime.h"
#include "engine/time/StableClock.h"

float GameManager::GetAutoMergeRestTime() const {
    const auto config = GameConfigMgr::Instance()->gameConfig();
    if (!playerSaveData || !config) return 0;
    const double period = config->autoMergeDuration;
    // "0" (never) and a damaged stamp both mean no auto-merge time left.
    const auto stamp = engine::parseInt64(playerSaveData->lastAutoMergeTime);
    const auto since = stamp && *stamp != 0 ? engine::DateTime::fromBinary(*stamp) : std::nullopt;
    if (!since) return 0;
    const double elapsed = engine::StableClock::now().secondsSince(*since);
    return static_cast<float>(std::clamp(period - elapsed, 0.0, period));
}
