// What the fight shows on the main screen: the result banners and what follows them, and the revive
// offer's hand-off. The health bars, the damage numbers, the in-use highlight of the equip row, the
// buff areas and the random level-up box belong to the screen's own widgets and show nothing here.
#include "combat/battle/BattleManager.h"
#include "core/GameManager.h"
#include "core/config/SceneLevelData.h"
#include "core/save/PlayerSaveData.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "screens/main/UI_Main.h"

void UI_Main::ShowResult(bool win, bool nextLevel) {
    auto then = [win, nextLevel] {
        if (!BattleManager::HasInstance()) return;
        if (win && nextLevel)
            BattleManager::Instance()->ChangeNextLevel();
        else if (!win)
            BattleManager::Instance()->RebattleLastLevel();
    };
    UI_FadeText* banner = (win ? WinFade : LoseFade).get();
    if (!banner) {
        then();
        return;
    }
    banner->ShowAndAutoHide(0.5f, 1, then);
}

void UI_Main::ShowBar() {}
void UI_Main::ResetEnemyHealthBar() {}
void UI_Main::ClearEnemyBuffArea() {}
void UI_Main::SetCurrentUseEquip(int) {}
void UI_Main::ShowDamage(double, CControler*, bool) {}
void UI_Main::ShowLvUpBox() {}

void UI_Main::CheckReborn() {
    if (!showReborn || UIMgr::Instance()->TopUI.get() != this) return;
    showReborn = false;
    if (engine::Resources::exists("Prefabs/UI/UI_Reborn") && UIMgr::Instance()->OpenUI<UIBase>("UI_Reborn")) return;
    // Without the offer panel the offer counts as refused.
    engine::Log::info("No revive offer to show: the defeat stands");
    GameManager* game = GameManager::Instance();
    if (const auto level = game->GetCurrentSceneLevel(); level && game->GetPlayerData())
        game->GetPlayerData()->failedBossLevel = level->LevelID;
    if (BattleManager::HasInstance()) BattleManager::Instance()->SceneBatttleFailed();
}
