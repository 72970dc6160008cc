// What follows a stage fight's result banner: the next level, or one level back after a defeat.
#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "core/GameManager.h"
#include "core/TimerManager.h"
#include "core/config/GameConfigMgr.h"
#include "tutorials/GuideManager.h"

namespace {

constexpr float kNextLevelDelay = 0.2f;
constexpr float kRebattleDelay = 2;

}  // namespace

void BattleManager::ChangeNextLevel() {
    TimerManager::Instance()->ApplyTimer(
        kNextLevelDelay,
        [] {
            if (!BattleManager::HasInstance() || !GameManager::HasInstance()) return;
            BattleManager::Instance()->ResetBattle();
            GameManager* game = GameManager::Instance();
            game->NextSceneLevel();
            game->Save();
            // A story tutorial due at the new level begins the fight itself when it ends.
            const auto config = GameConfigMgr::Instance()->gameConfig();
            if (config && config->isOpenGuide && GuideManager::Instance()->CheckGuideState()) return;
            game->BeginSceneLevelBattle();
        },
        true);
}

void BattleManager::RebattleLastLevel() {
    if (CControler* hero = playerCtl.get())
        if (CStatus* status = hero->Status()) status->Reborn();
    TimerManager::Instance()->ApplyTimer(
        kRebattleDelay,
        [] {
            if (!GameManager::HasInstance()) return;
            GameManager* game = GameManager::Instance();
            game->LastSceneLevel();
            game->BeginSceneLevelBattle();
            game->Save();
        },
        true);
}
