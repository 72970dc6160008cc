/*
 * Ties the two buttons to their handlers once at the start; back closes the panel but keeps it for
 * a later opening.
 */
#include "screens/popups/UI_Auto.h"

#include "core/ui/UIMgr.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(UI_Auto)

void UI_Auto::onStart() {
    ListenClick(backButton.get(), this, &UI_Auto::onBack);
    ListenClick(getButton.get(), this, &UI_Auto::onGet);
}

void UI_Auto::OnView() {
    UIBase::OnView();
}

void UI_Auto::OnDisview() {
    UIBase::OnDisview();
}

void UI_Auto::onBack() {
    UIMgr::Instance()->CloseUI(Identity, false);
}
