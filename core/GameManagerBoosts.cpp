// The timed double-attack boost as far as the fight reads it: its rest time and its start.
#include <algorithm>
#include <cmath>

#include "combat/battle/BattleManager.h"
#include "combat/fighter/CAcupoint.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "core/GameManager.h"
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

namespace {

// Seconds since a stored moment; "0" (never) or a damaged moment counts as long ago.
double secondsSince(const std::string& stored) {
    const auto binary = engine::parseInt64(stored);
    const auto moment = binary && *binary != 0 ? engine::DateTime::fromBinary(*binary) : std::nullopt;
    if (!moment) return 1e18;
    return engine::StableClock::now().secondsSince(*moment);
}

}  // namespace

CAcupoint* GameManager::HeroAcupoint() const {
    // The hero is the one fighter with meridians.
    return world().findComponent<CAcupoint>();
}

float GameManager::GetAtkDurationMulti() const {
    const CAcupoint* acupoint = HeroAcupoint();
    return acupoint ? acupoint->GetAtkDurationMulti() : 1.0f;
}

float GameManager::GetDoubleAttackRestTime() const {
    if (!playerSaveData) return 0;
    const auto config = GameConfigMgr::Instance()->gameConfig();
    const int configured = config ? config->doubleAttackDuration : 0;
    const int base = std::max(playerSaveData->cacheDoubleAttackDuration, configured);
    const float total = std::trunc(static_cast<float>(base) * GetAtkDurationMulti());
    const double rest = static_cast<double>(total) - secondsSince(playerSaveData->lastDoubleAttackTime);
    return static_cast<float>(std::clamp(rest, 0.0, static_cast<double>(total)));
}

void GameManager::SyncDoubleAttack() {
    if (!playerSaveData) return;
    playerSaveData->lastDoubleAttackTime = std::to_string(engine::StableClock::now().toBinary());
    const auto config = GameConfigMgr::Instance()->gameConfig();
    playerSaveData->cacheDoubleAttackDuration = config ? config->doubleAttackDuration : 0;
    Save();
    if (!BattleManager::HasInstance()) return;
    const CControler* hero = BattleManager::Instance()->playerCtl.get();
    if (CStatus* status = hero ? hero->Status() : nullptr) status->SyncDoubleTotalHealth();
}
