/*
 * Closes itself, opens the map panel and last runs a local copy of the callback, so the map is
 * open before the callback.
 */
#include "features/challenge/UI_ChallengeLose.h"

#include "core/ui/UIMgr.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(UI_ChallengeLose)

void UI_ChallengeLose::onCreate() {
    UIBase::onCreate();
    ListenClick(BtnBack.get(), this, &UI_ChallengeLose::Back);
}

void UI_ChallengeLose::Back() {
    UIMgr::Instance()->CloseUI(Identity);
    UIMgr::Instance()->OpenUI<UIBase>("UI_ChallengeManager");
    const auto cb = CloseCB;
    if (cb) cb();
}
