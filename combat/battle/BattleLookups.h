// What the battle's files look up on every step: the game mode and the fight's view, each safe to ask
// while the game is starting or closing.
#pragma once

#include "combat/battle/BattleManager.h"
#include "combat/battle/BattleView.h"
#include "core/GameManager.h"
#include "core/ui/MainScreen.h"

namespace battle {

inline GameManager::GameMode gameMode() {
    return GameManager::HasInstance() ? GameManager::Instance()->gameMode() : GameManager::GameMode::ShowMode;
}

// The battle's view, or the main screen when no battle runs (a fighter outside the battle).
inline BattleView* view() {
    return BattleManager::HasInstance() ? BattleManager::Instance()->View() : findMainScreen<BattleView>();
}

}  // namespace battle
