/*
 * Runs one timed offer to continue a lost battle and carries its outcome back to that battle.
 * OnView stores the battle's serial and starts the countdown; from there a finished advert, the
 * back button or the expired countdown leads to Leave. Leave closes the panel and compares
 * serials, and its result decides whether BattleManager continues the level or Refuse records the
 * defeat.
 */
#include "screens/popups/UI_Reborn.h"

#include "combat/battle/BattleManager.h"
#include "core/GDTAD.h"
#include "core/GameManager.h"
#include "core/config/SceneLevelData.h"
#include "core/save/PlayerSaveData.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "screens/popups/UI_Tips.h"

REGISTER_COMPONENT(UI_Reborn)

void UI_Reborn::onStart() {
    ListenClick(backButton.get(), this, &UI_Reborn::onCancelReborn);
    ListenClick(rebornButton.get(), this, &UI_Reborn::onReborn);
}

void UI_Reborn::OnView() {
    UIBase::OnView();
    GameManager::Instance()->PauseBattle();
    ++opening_;
    battleSerial_ = BattleManager::HasInstance() ? BattleManager::Instance()->battleSerial() : 0;
    _openOnViewTime = engine::Time::realtimeSinceStartup();
    onCancel = true;
}

void UI_Reborn::onUpdate() {
    // Real time: the battle is paused under the offer, and a hit-stop may have slowed the game.
    if (onCancel && engine::Time::realtimeSinceStartup() - _openOnViewTime >= CountdownSeconds)
        onCancelReborn();
}

void UI_Reborn::onReborn() {
    const engine::Ref<UI_Reborn> self(this);
    const int opening = opening_;
    // The countdown stops for good once the advert is asked for, whatever it answers.
    const bool asked = UI_Tips::RequestRewardAdvert("reborn", [self, opening](bool finished, GDTAD::AdEnd) {
        UI_Reborn* panel = self.get();
        // Any other end leaves the offer open, without its countdown.
        if (!finished || !panel || panel->opening_ != opening || !panel->gameObject().activeSelf()) return;
        if (panel->Leave()) BattleManager::Instance()->ContinueCurSceneLevel();
    });
    // When no advert could be shown, asked is false and the countdown runs on.
    if (asked) onCancel = false;
}

void UI_Reborn::onCancelReborn() {
    // Cleared first so that onUpdate does not decline a second time in a later frame.
    onCancel = false;
    if (Leave()) Refuse();
}

void UI_Reborn::Refuse() {
    GameManager* game = GameManager::Instance();
    if (const auto level = game->GetCurrentSceneLevel(); level && game->GetPlayerData())
        game->GetPlayerData()->failedBossLevel = level->LevelID;
    if (BattleManager::HasInstance()) BattleManager::Instance()->SceneBatttleFailed();
}

bool UI_Reborn::Leave() {
    // Closing comes before the check, so the panel goes away even when its battle has been
    // replaced: serial 7 at opening and 8 now gives false, and the new battle is left alone.
    UIMgr::Instance()->CloseUI(Identity, false);
    if (BattleManager::HasInstance() && BattleManager::Instance()->battleSerial() == battleSerial_)
        return true;
    engine::Log::warning("The revive offer's battle was reset meanwhile; the offer ends with nothing more");
    return false;
}
