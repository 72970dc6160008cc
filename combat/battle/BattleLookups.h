// What the battle's files look up on every step: the game mode and the main screen, each safe to ask
// while the game is starting or closing.
#pragma once

#include "core/GameManager.h"
#include "core/ui/UIMgr.h"
#include "screens/main/UI_Main.h"

namespace battle {

inline GameManager::GameMode gameMode() {
    return GameManager::HasInstance() ? GameManager::Instance()->gameMode() : GameManager::GameMode::ShowMode;
}

inline UI_Main* mainScreen() {
    return UIMgr::HasInstance() ? UIMgr::Instance()->FindUI<UI_Main>("UI_Main") : nullptr;
}

}  // namespace battle
