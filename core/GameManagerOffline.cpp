// The game manager's offline earnings (paid for time away, through the earnings panel) and the two random
// offers of the main screen (money and a level-up), each shown for a while after a random delay.
#include <algorithm>
#include <cmath>

#include "combat/battle/BattleView.h"
#include "core/GameManager.h"
#include "core/StoredMoment.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/PlayerSaveData.h"
#include "core/ui/MainScreen.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/base/Random.h"
#include "engine/time/StableClock.h"
#include "engine/time/Time.h"

namespace {

constexpr int kOfflineOpenLevel = 23;         // earnings are paid from this stage level on
constexpr double kMaxOfflineSeconds = 28800;  // eight hours of absence count at most
constexpr double kOfflineShowAmount = 100;    // a smaller amount is not worth the panel

const std::shared_ptr<GameConfig>& config() {
    return GameConfigMgr::Instance()->gameConfig();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Offline earnings

void GameManager::StampOfflineTime() {
    if (playerSaveData) playerSaveData->lastOfflineTime = StoredMoment::Now();
}

double GameManager::CalculateOfflineMoney() const {
    const auto& gameConfig = config();
    if (!playerSaveData || !gameConfig || playerSaveData->lastOfflineTime.empty()) return 0;
    if (playerSaveData->maxPassedSceneLevel < kOfflineOpenLevel) return 0;
    // A damaged stamp reads as never: it pays nothing.
    const auto left = StoredMoment::Parse(playerSaveData->lastOfflineTime);
    if (!left) {
        engine::Log::warning("lastOfflineTime = \"" + playerSaveData->lastOfflineTime +
                             "\" does not read as a time; no offline earnings");
        return 0;
    }
    const double away = std::max(0.0, std::floor(engine::StableClock::now().secondsSince(*left)));
    const double rate = gameConfig->OfflineMoneyRatio * playerSaveData->buyLevel;
    engine::Log::info("每秒离线收益 = " + engine::formatDoubleGeneral(rate));
    const double counted = std::min(away, kMaxOfflineSeconds);
    engine::Log::info("离线总时间 = " + engine::formatDoubleGeneral(counted));
    return rate * counted;
}

void GameManager::CheckOfflineMoney() {
    UIMgr* ui = UIMgr::Instance();
    if (UIBase* shown = ui->FindUI<UIBase>("UI_OffLine"); shown && shown->gameObject().activeSelf()) {
        shown->gameObject().setAsLastSibling();
        ui->FindTopUI();
        return;
    }
    offlineMoney = CalculateOfflineMoney();
    engine::Log::info("离线收益 = " + engine::formatDoubleGeneral(offlineMoney));
    if (offlineMoney > kOfflineShowAmount)
        openOffline = true;
    else
        SetGainOfflineMoney();
}

void GameManager::SetGainOfflineMoney() {
    isShowOffline_ = true;
    // The time away is paid for: a game that is killed instead of paused must not pay it again.
    StampOfflineTime();
    Save();
}

void GameManager::CheckOpenOffline() {
    if (!openOffline || !mainScreenOnTop<BattleView>()) return;
    openOffline = false;
    // The panel reads the amount (GetOfflineMoney) when it shows; a missing panel is logged by UIMgr.
    if (UIBase* panel = UIMgr::Instance()->OpenUI<UIBase>("UI_OffLine")) {
        panel->callMethod("SetMoney", engine::formatDoubleGeneral(offlineMoney));
        panel->gameObject().setAsLastSibling();
        UIMgr::Instance()->FindTopUI();
    }
}

// ---------------------------------------------------------------------------------------------
// Random offers

namespace {

struct OfferSettings {
    int openLevel;
    float minTime, maxTime, duration;
};

float drawDelay(const OfferSettings& s) {
    return engine::Random::range(s.minTime, s.maxTime);
}

// One frame of an offer: hidden and counting toward its delay, or showing and counting its time.
void advanceOffer(const OfferSettings& s, int maxPassedSceneLevel, float& genTimer, float& showTimer,
                  float& genHeap, bool& showing) {
    if (maxPassedSceneLevel < s.openLevel) return;
    const float delta = engine::Time::deltaTime();
    if (showing) {
        showTimer += delta;
        if (showTimer >= s.duration) {
            showTimer = 0;
            showing = false;
            genHeap = drawDelay(s);
        }
        return;
    }
    if (genHeap < 0) genHeap = drawDelay(s);
    genTimer += delta;
    if (genHeap <= genTimer) {
        genTimer = 0;
        showing = true;
    }
}

OfferSettings moneyOffer(const GameConfig& c) {
    return {c.RandomMoneyOpenLevel, c.RandomMoneyMinTime, c.RandomMoneyMaxTime, c.RandomMoneyDuration};
}

OfferSettings lvUpOffer(const GameConfig& c) {
    return {c.RandomLvUpOpenLevel, c.RandomLvUpMinTime, c.RandomLvUpMaxTime, c.RandomLvUpDuration};
}

}  // namespace

void GameManager::CheckRandomMoney() {
    const auto& gameConfig = config();
    if (!playerSaveData || !gameConfig) return;
    advanceOffer(moneyOffer(*gameConfig), playerSaveData->maxPassedSceneLevel, randomMoneyGenTimer,
                 randomMoneyShowTimer, randomMoneyGenHeap, hasRandomMoney_);
}

void GameManager::CheckRandomLvUp() {
    const auto& gameConfig = config();
    if (!playerSaveData || !gameConfig) return;
    advanceOffer(lvUpOffer(*gameConfig), playerSaveData->maxPassedSceneLevel, randomLvUpGenTimer,
                 randomLvUpShowTimer, randomLvUpGenHeap, hasRandomLvUp_);
}

float GameManager::GetRandomMoneyRestTime() const {
    const auto& gameConfig = config();
    return gameConfig ? std::max(0.0f, gameConfig->RandomMoneyDuration - randomMoneyShowTimer) : 0;
}

float GameManager::GetRandomLvRestTime() const {
    const auto& gameConfig = config();
    return gameConfig ? std::max(0.0f, gameConfig->RandomLvUpDuration - randomLvUpShowTimer) : 0;
}

void GameManager::ResetRandomMoney() {
    const auto& gameConfig = config();
    hasRandomMoney_ = false;
    randomMoneyGenTimer = randomMoneyShowTimer = 0;
    if (gameConfig) randomMoneyGenHeap = drawDelay(moneyOffer(*gameConfig));
}

void GameManager::ResetRandomLvUp() {
    const auto& gameConfig = config();
    hasRandomLvUp_ = false;
    randomLvUpGenTimer = randomLvUpShowTimer = 0;
    if (gameConfig) randomLvUpGenHeap = drawDelay(lvUpOffer(*gameConfig));
}

void GameManager::TestGenRandomMoney() {
    if (const auto gameConfig = config()) randomMoneyGenHeap = drawDelay(moneyOffer(*gameConfig));
    hasRandomMoney_ = true;
}

void GameManager::TestGenRandomLvUp() {
    if (const auto gameConfig = config()) randomLvUpGenHeap = drawDelay(lvUpOffer(*gameConfig));
    hasRandomLvUp_ = true;
}
