// The game manager's timed boosts (auto-merge, double attack, double money), the story cooldown and the
// main screen's per-day advert counters. Every rest time is measured on the clock that ignores
// device-clock changes, from the moments stored in the player record.
#include <algorithm>
#include <cmath>

#include "combat/battle/BattleManager.h"
#include "combat/fighter/CAcupoint.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "core/GameManager.h"
#include "core/StoredMoment.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/PlayerSaveData.h"

namespace {

const std::shared_ptr<GameConfig>& config() {
    return GameConfigMgr::Instance()->gameConfig();
}

// What is left of `total` seconds since the stored moment, within [0, total].
float restOf(float total, const std::string& since, const char* member) {
    const float elapsed = static_cast<float>(StoredMoment::SecondsSince(since, member));
    return std::clamp(total - elapsed, 0.0f, std::max(total, 0.0f));
}

// A boost that an advert starts: its length is the longer of the one it started with and the one
// configured now, lengthened by the meridians and cut to whole seconds.
float boostRest(int cached, int configured, float multi, const std::string& since, const char* member) {
    const float total = std::trunc(static_cast<float>(std::max(cached, configured)) * multi);
    return restOf(total, since, member);
}

}  // namespace

CAcupoint* GameManager::HeroAcupoint() const {
    // The hero is the one fighter with meridians.
    // The fight's hero first: a look at one object, where a search of the world walks every component.
    if (BattleManager::HasInstance())
        if (const CControler* hero = BattleManager::Instance()->playerCtl.get()) {
            if (engine::Component* kept = heroAcupoint_.get();
                kept && !kept->isDestroyPending() && &kept->gameObject() == &hero->gameObject())
                return static_cast<CAcupoint*>(kept);
            if (auto* found = hero->getComponent<CAcupoint>()) {
                heroAcupoint_ = found;
                return found;
            }
        }
    return world().findComponent<CAcupoint>();
}

float GameManager::GetAtkDurationMulti() const {
    const CAcupoint* acupoint = HeroAcupoint();
    return acupoint ? acupoint->GetAtkDurationMulti() : 1.0f;
}

float GameManager::GetBonusDurationMulti() const {
    const CAcupoint* acupoint = HeroAcupoint();
    return acupoint ? acupoint->GetBonusDurationMulti() : 1.0f;
}

float GameManager::GetAutoMergeRestTime() const {
    const auto& gameConfig = config();
    if (!playerSaveData || !gameConfig) return 0;
    const CAcupoint* acupoint = HeroAcupoint();
    const float total = static_cast<float>(gameConfig->autoMergeDuration) *
                        (acupoint ? acupoint->GetAutoDurationMulti() : 1.0f);
    return restOf(total, playerSaveData->lastAutoMergeTime, "lastAutoMergeTime");
}

void GameManager::SyncAutoMerge() {
    if (!playerSaveData) return;
    playerSaveData->lastAutoMergeTime = StoredMoment::Now();
    Save();
}

float GameManager::GetDoubleAttackRestTime() const {
    const auto& gameConfig = config();
    if (!playerSaveData || !gameConfig) return 0;
    return boostRest(playerSaveData->cacheDoubleAttackDuration, gameConfig->doubleAttackDuration,
                     GetAtkDurationMulti(), playerSaveData->lastDoubleAttackTime, "lastDoubleAttackTime");
}

void GameManager::SyncDoubleAttack() {
    const auto& gameConfig = config();
    if (!playerSaveData || !gameConfig) return;
    playerSaveData->lastDoubleAttackTime = StoredMoment::Now();
    playerSaveData->cacheDoubleAttackDuration = gameConfig->doubleAttackDuration;
    Save();
    if (!BattleManager::HasInstance()) return;
    const CControler* hero = BattleManager::Instance()->playerCtl.get();
    if (CStatus* status = hero ? hero->Status() : nullptr) status->SyncDoubleTotalHealth();
}

float GameManager::GetDoubleBonusRestTime() const {
    const auto& gameConfig = config();
    if (!playerSaveData || !gameConfig) return 0;
    return boostRest(playerSaveData->cacheDoubleBonusDuration, gameConfig->doubleMoneyDuration,
                     GetBonusDurationMulti(), playerSaveData->lastDoubleBonusTime, "lastDoubleBonusTime");
}

void GameManager::SyncDoubleBonus() {
    const auto& gameConfig = config();
    if (!playerSaveData || !gameConfig) return;
    playerSaveData->lastDoubleBonusTime = StoredMoment::Now();
    playerSaveData->cacheDoubleBonusDuration = gameConfig->doubleMoneyDuration;
    Save();
}

float GameManager::GetStoryShowRestTime() const {
    const auto& gameConfig = config();
    if (!playerSaveData || !gameConfig) return 0;
    return restOf(static_cast<float>(gameConfig->storyShowIntervalTime), playerSaveData->lastStoryShowTime,
                  "lastStoryShowTime");
}

void GameManager::SyncStoryShow() {
    if (!playerSaveData) return;
    playerSaveData->storyShowCount -= 1;
    // The last viewing of the day starts no cooldown: the next one comes with the daily reset.
    if (playerSaveData->storyShowCount > 0) playerSaveData->lastStoryShowTime = StoredMoment::Now();
    Save();
}

int* GameManager::MainAdCounter(MainAdType type) const {
    if (!playerSaveData) return nullptr;
    switch (type) {
        case MainAdType::DOUBLEATTACK:
            return &playerSaveData->doubleAttackAdCount;
        case MainAdType::DOUBLEBOUNS:
            return &playerSaveData->doubleBonusAdCount;
        case MainAdType::RESETSTORY:
            return &playerSaveData->storyAdCount;
    }
    return nullptr;
}

void GameManager::SyncMainAdCount(MainAdType type) {
    int* counter = MainAdCounter(type);
    if (!counter) return;
    ++*counter;
    Save();
}

int GameManager::GetMainAdCount(MainAdType type) const {
    const int* counter = MainAdCounter(type);
    return counter ? *counter : 0;
}

void GameManager::ResetMainAdCount(MainAdType type) {
    int* counter = MainAdCounter(type);
    if (!counter) return;
    *counter = 0;
    Save();
}
