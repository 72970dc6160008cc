// The main screen is the panel "UI_Main": opened once, never closed. Every caller finds it here, as the
// face it needs: the panel itself (UI_Main, for the screens and the game manager) or the fight's view of
// it (BattleView, for combat). None before the panel manager or the panel is made.
#pragma once

#include "core/ui/UIMgr.h"

inline constexpr const char* kMainScreenName = "UI_Main";

template <class T>
T* findMainScreen() {
    return UIMgr::HasInstance() ? UIMgr::Instance()->FindUI<T>(kMainScreenName) : nullptr;
}

// Whether the top panel is the main screen, seen as T: the fight is uncovered.
template <class T>
bool mainScreenOnTop() {
    if (!UIMgr::HasInstance()) return false;
    const UIBase* top = UIMgr::Instance()->TopUI.get();
    return top && top->is<T>();
}
