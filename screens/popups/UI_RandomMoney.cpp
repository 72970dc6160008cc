/*
 * Prices the money offer at each opening and turns a finished advert into one payment. OnView
 * fixes the sum in addMoney and starts a new opening; onGet asks for the advert, and its answer
 * reaches Claim only if the panel is still in that opening and unclaimed. Claim copies the sum
 * into the flight's callback, which pays, closes the panel and ends the offer. onUpdate closes the
 * panel once the game no longer has an offer.
 */
#include "screens/popups/UI_RandomMoney.h"

#include "core/GDTAD.h"
#include "core/GameManager.h"
#include "core/Utils.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/PlayerSaveData.h"
#include "core/text/ExtensionLan.h"
#include "core/ui/MainScreen.h"
#include "core/ui/UIMgr.h"
#include "engine/scene/Registry.h"
#include "screens/main/UI_Main.h"
#include "screens/popups/UI_Tips.h"

REGISTER_COMPONENT(UI_RandomMoney)

void UI_RandomMoney::onStart() {
    ListenClick(backButton.get(), this, &UI_RandomMoney::Close);
    ListenClick(getButton.get(), this, &UI_RandomMoney::onGet);
}

void UI_RandomMoney::OnView() {
    UIBase::OnView();
    GameManager::Instance()->PauseBattle();
    ++opening_;
    claimed_ = false;
    if (engine::Button* back = backButton.get()) back->setInteractable(true);
    if (engine::Button* get = getButton.get()) get->setInteractable(true);
    const auto config = GameConfigMgr::Instance()->gameConfig();
    // The buy level scales the sum: a ratio of 50 at level 4 gives 200. Without configuration or
    // player data the sum is 0.
    const auto* player = GameManager::Instance()->GetPlayerData();
    // In single precision, as the offer is configured.
    addMoney = config && player ? config->RandomMoneyRatio * static_cast<float>(player->buyLevel) : 0.0f;
    if (engine::Text* text = MoneyText.get())
        text->setText(Utils::GetNumberString(addMoney, addMoney < 10000 ? "0" : "0.0"));
}

void UI_RandomMoney::OnDisview() {
    UIBase::OnDisview();
}

void UI_RandomMoney::onUpdate() {
    GameManager* game = GameManager::Instance();
    if (engine::Text* text = counterText.get())
        text->setText(ExtensionLan::Lan("倒计时：") + Utils::GetTimeString(game->GetRandomMoneyRestTime()));
    if (!game->hasRandomMoney()) Close();
}

void UI_RandomMoney::onGet() {
    if (claimed_) return;
    const engine::Ref<UI_RandomMoney> self(this);
    const int opening = opening_;
    UI_Tips::RequestRewardAdvert("random_money", [self, opening](bool finished, GDTAD::AdEnd) {
        UI_RandomMoney* panel = self.get();
        if (!finished || !panel || panel->opening_ != opening || panel->claimed_) return;
        panel->Claim();
    });
}

void UI_RandomMoney::Claim() {
    // Set before the flight starts, so a second answer in the same opening is turned away while
    // the coins are still in the air.
    claimed_ = true;
    if (engine::Button* back = backButton.get()) back->setInteractable(false);
    if (engine::Button* get = getButton.get()) get->setInteractable(false);
    const engine::Ref<UI_RandomMoney> self(this);
    // Copied by value, so the payment depends neither on the panel, which onUpdate may have closed
    // by then, nor on a later opening giving addMoney a new sum.
    const double amount = addMoney;
    auto pay = [self, amount] {
        GameManager* game = GameManager::Instance();
        game->GainMoney(amount);
        if (UI_RandomMoney* panel = self.get()) panel->Close();
        game->ResetRandomMoney();
    };
    UI_Main* main = findMainScreen<UI_Main>();
    engine::SceneObject* target = main && main->moneytext ? &main->moneytext->gameObject() : nullptr;
    const engine::Vec3 start = IconBg ? IconBg->transform().position() : transform().position();
    GameManager::Instance()->ShowCoinAddEffect(start, target, UIMgr::Instance()->UIRoot.get(), std::move(pay),
                                               true, 10);
}

void UI_RandomMoney::Close() {
    if (gameObject().activeSelf()) UIMgr::Instance()->CloseUI(Identity, false);
}
