/*
 * Pays out the offline money once per opening, plainly or doubled. SetMoney, bound by name, stores
 * the amount; onGet collects it directly, onDoubleGet after a finished advert, and both meet in
 * Collect. There the coin effect runs first, and its arrival callback pays, closes the panel and
 * marks the step done. The opening number and collecting_ keep a late advert answer from paying
 * again.
 */
#include "screens/popups/UI_OffLine.h"

#include "core/GDTAD.h"
#include "core/GameManager.h"
#include "core/Utils.h"
#include "core/ui/MainScreen.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/scene/Registry.h"
#include "screens/main/UI_Main.h"
#include "screens/popups/UI_Tips.h"

REGISTER_COMPONENT(UI_OffLine)

void UI_OffLine::onCreate() {
    UIBase::onCreate();
    // The game manager hands the amount over by name.
    bindMethod("SetMoney", [this](const std::string& argument) {
        // Text that is no number is logged and leaves the earlier amount standing.
        const auto amount = engine::parseDouble(argument);
        if (!amount) {
            engine::Log::error("UI_OffLine.SetMoney: \"" + argument + "\" is not an amount");
            return;
        }
        SetMoney(*amount);
    });
}

void UI_OffLine::onStart() {
    ListenClick(getButton.get(), this, &UI_OffLine::onGet);
    ListenClick(doubleGetButton.get(), this, &UI_OffLine::onDoubleGet);
}

void UI_OffLine::OnView() {
    UIBase::OnView();
    // Makes older requests stale: an advert asked for in opening 3 and answered in opening 4 no
    // longer matches and pays nothing.
    ++opening_;
    collecting_ = false;
    SetButtons(true);
    GameManager::Instance()->PauseBattle();
}

void UI_OffLine::OnDisview() {
    UIBase::OnDisview();
    GameManager::Instance()->ResumeBattle();
}

void UI_OffLine::SetMoney(double amount) {
    offlineMoney = amount;
    if (engine::Text* text = moneyText.get()) text->setText(Utils::GetNumberString(amount, "0"));
    gameObject().setAsLastSibling();
}

void UI_OffLine::SetButtons(bool usable) {
    if (engine::Button* get = getButton.get()) get->setInteractable(usable);
    if (engine::Button* twice = doubleGetButton.get()) twice->setInteractable(usable);
}

void UI_OffLine::onGet() {
    if (collecting_) return;
    Collect(offlineMoney, false);
}

void UI_OffLine::onDoubleGet() {
    if (collecting_) return;
    const engine::Ref<UI_OffLine> self(this);
    const int opening = opening_;
    // The buttons stay usable while the advert is pending, so a plain collect can come first; it
    // sets collecting_, and the later answer is then dropped.
    UI_Tips::RequestRewardAdvert("offline", [self, opening](bool finished, GDTAD::AdEnd) {
        UI_OffLine* panel = self.get();
        // An answer that comes after the panel was collected or closed pays nothing.
        if (!panel || !finished || panel->opening_ != opening || panel->collecting_) return;
        // An amount of 100 pays 200 in all, not 200 on top of the plain 100.
        panel->Collect(panel->offlineMoney * 2, true);
    });
}

void UI_OffLine::Collect(double amount, bool resume) {
    // Set before the flight begins, since the pay comes only at its end and further taps must
    // already be refused.
    collecting_ = true;
    SetButtons(false);
    const engine::Ref<UI_OffLine> self(this);
    auto pay = [self, amount, resume] {
        GameManager* game = GameManager::Instance();
        game->GainMoney(amount);
        // Only the close needs the panel; the money and the done mark go through even if it was
        // destroyed during the flight.
        if (UI_OffLine* panel = self.get()) UIMgr::Instance()->CloseUI(panel->Identity, false);
        game->SetGainOfflineMoney();
        if (resume) game->ResumeBattle();
    };
    UI_Main* main = findMainScreen<UI_Main>();
    // Without the main screen or its money text the effect has no target; the payment callback is
    // handed over all the same.
    engine::SceneObject* target = main && main->moneytext ? &main->moneytext->gameObject() : nullptr;
    const engine::Vec3 start = moneyText ? moneyText->transform().position() : transform().position();
    GameManager::Instance()->ShowCoinAddEffect(start, target, UIMgr::Instance()->UIRoot.get(), pay, true, 10);
}
