/*
 * Shows the reward cycle and moves the player's place in it by one for each reward taken. The
 * state lives in the player data: canGetSignReward says whether a reward is due, and
 * getSignRewardDay is the zero-based day it belongs to. Both buttons check the flag, then call
 * GetRewardCoin, which spends it, and pass a non-zero amount to Take; the double path does so only
 * after its advert finishes. Take pays at once, and the coin flight that follows only times the
 * refreshed counter and the closing.
 */
#include "screens/popups/UI_SignIn.h"

#include <string>

#include "core/GDTAD.h"
#include "core/GameManager.h"
#include "core/TimerManager.h"
#include "core/Utils.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/PlayerSaveData.h"
#include "core/text/TextFormat.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "screens/popups/UI_Tips.h"

REGISTER_COMPONENT(UI_SignIn)

namespace {

// The result points into the configuration rather than to a copy, and is null when there is no
// configuration.
const std::vector<GameConfig::RewardInfo>* days() {
    const auto config = GameConfigMgr::Instance()->gameConfig();
    return config ? &config->rewardInfos : nullptr;
}

}  // namespace

void UI_SignIn::onStart() {
    ListenClick(getButton.get(), this, &UI_SignIn::onGet);
    ListenClick(doubleGetButton.get(), this, &UI_SignIn::onDoubleGet);
}

void UI_SignIn::OnView() {
    UIBase::OnView();
    GameManager::Instance()->PauseBattle();
    ++opening_;
    ShowCoins();
    const auto* rewards = days();
    const size_t configured = rewards ? rewards->size() : 0;
    if (dayItems.size() > configured)
        engine::Log::error("UI_SignIn: " + std::to_string(dayItems.size()) + " day cells for " +
                           std::to_string(configured) + " configured days; the extra cells stay as they are");
    const auto* player = GameManager::Instance()->GetPlayerData();
    const int taken = player ? player->getSignRewardDay : 0;
    // Stops at the shorter of cells and configured days. With taken at 3, cells 0 to 2 are marked
    // and cell 3 is the one due next.
    for (size_t i = 0; i < dayItems.size() && i < configured; ++i) {
        UI_DayItem* cell = dayItems[i].get();
        if (!cell) continue;
        if (engine::Text* text = cell->moneyText.get())
            text->setText(Utils::GetNumberString(static_cast<double>((*rewards)[i].rewardCoin), "0"));
        // Marks are only ever added here.
        if (static_cast<int>(i) < taken) cell->SetGet();
    }
}

void UI_SignIn::OnDisview() {
    UIBase::OnDisview();
    GameManager::Instance()->ResumeBattle();
}

void UI_SignIn::ShowCoins() {
    const auto* player = GameManager::Instance()->GetPlayerData();
    if (engine::Text* text = CoinNum.get())
        text->setText(TextFormat::Format("{0}", player ? player->GetCoin() : 0.0));
}

std::uint64_t UI_SignIn::GetRewardCoin() {
    auto* player = GameManager::Instance()->GetPlayerData();
    const auto* rewards = days();
    if (!player) return 0;
    // Spent before the amount is returned, so the other button, or an advert answered later, finds
    // nothing left to take.
    player->canGetSignReward = false;
    if (!rewards || player->getSignRewardDay < 0 ||
        player->getSignRewardDay >= static_cast<int>(rewards->size()))
        return 0;
    engine::Log::info("Get Sign Reward Day = " + std::to_string(player->getSignRewardDay));
    return (*rewards)[static_cast<size_t>(player->getSignRewardDay)].rewardCoin;
}

void UI_SignIn::onGet() {
    const auto* player = GameManager::Instance()->GetPlayerData();
    if (!player || !player->canGetSignReward) {
        Close();
        return;
    }
    const std::uint64_t coins = GetRewardCoin();
    // The flag is already spent here, so the next press on either button closes the panel.
    if (coins == 0) return;
    Take(static_cast<double>(coins));
}

void UI_SignIn::onDoubleGet() {
    const auto* player = GameManager::Instance()->GetPlayerData();
    if (!player || !player->canGetSignReward) {
        Close();
        return;
    }
    const engine::Ref<UI_SignIn> self(this);
    const int opening = opening_;
    UI_Tips::RequestRewardAdvert("signin", [self, opening](bool finished, GDTAD::AdEnd) {
        UI_SignIn* panel = self.get();
        if (!finished || !panel || panel->opening_ != opening) return;
        // The reward may have been taken plainly while the advert played.
        const auto* p = GameManager::Instance()->GetPlayerData();
        if (!p || !p->canGetSignReward) return;
        const std::uint64_t coins = panel->GetRewardCoin();
        if (coins == 0) return;
        // Doubles the day's configured amount: 500 coins are paid as 1000.
        panel->Take(2.0 * static_cast<double>(coins));
    });
}

// Uses the player data and the reward list unchecked: both callers come here only with a non-zero
// amount from GetRewardCoin, which needs the two of them.
void UI_SignIn::Take(double coins) {
    GameManager* game = GameManager::Instance();
    auto* player = game->GetPlayerData();
    const auto* rewards = days();
    const int day = player->getSignRewardDay;
    UI_DayItem* cell = day >= 0 && static_cast<size_t>(day) < dayItems.size()
                           ? dayItems[static_cast<size_t>(day)].get()
                           : nullptr;
    if (cell) cell->SetGet();
    // Wraps after the last day: with 7 days, day 5 leads to 6 and day 6 back to 0.
    player->getSignRewardDay = day + 1 >= static_cast<int>(rewards->size()) ? 0 : day + 1;
    // Paid before the flight, so the coins count even if the panel goes away; arrive only
    // refreshes the number and starts the closing timer.
    game->GainCoin(coins);

    const engine::Ref<UI_SignIn> self(this);
    auto arrive = [self] {
        UI_SignIn* panel = self.get();
        if (!panel) return;
        panel->ShowCoins();
        TimerManager::Instance()->ApplyTimer(
            CloseDelay,
            [self] {
                if (UI_SignIn* p = self.get()) p->Close();
            },
            true);
    };
    // Without a cell for the day the coins fly from the panel itself.
    const engine::Vec3 start = cell ? cell->transform().position() : transform().position();
    engine::SceneObject* target = CoinNum ? &CoinNum->gameObject() : nullptr;
    game->ShowCoinAddEffect(start, target, UIMgr::Instance()->UIRoot.get(), std::move(arrive), false, 10);
}

void UI_SignIn::Close() {
    if (gameObject().activeSelf()) UIMgr::Instance()->CloseUI(Identity, false);
}
