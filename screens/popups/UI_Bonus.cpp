/*
 * Leads the take button through WatchAD to Gain and the pass button to Pass; both end in the same
 * close, which keeps the panel instead of destroying it.
 */
#include "screens/popups/UI_Bonus.h"

#include "core/ui/UIMgr.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(UI_Bonus)

void UI_Bonus::onStart() {
    ListenClick(gainButton.get(), this, &UI_Bonus::WatchAD);
    ListenClick(passButton.get(), this, &UI_Bonus::Pass);
}

void UI_Bonus::OnView() {
    UIBase::OnView();
}

void UI_Bonus::OnDisview() {
    UIBase::OnDisview();
}

void UI_Bonus::WatchAD() {
    Gain();
}

void UI_Bonus::onWatchAD() {
    Gain();
}

void UI_Bonus::Gain() {
    UIMgr::Instance()->CloseUI(Identity, false);
}

void UI_Bonus::Pass() {
    UIMgr::Instance()->CloseUI(Identity, false);
}
