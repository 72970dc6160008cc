/*
 * Shows the hero's rank and figures and offers a level-up button. Icon, name and status text are
 * written once each time the panel is viewed, while the experience bar and the button's state are
 * polled every frame. Both buttons close the panel through UIMgr, and the level-up one also
 * schedules the end of the battle.
 */
#include "screens/main/UI_Lv.h"

#include <string>

#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "core/GameManager.h"
#include "core/TimerManager.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/PlayerSaveData.h"
#include "core/text/ExtensionLan.h"
#include "core/text/TextFormat.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Sprite.h"

REGISTER_COMPONENT(UI_Lv)

void UI_Lv::onStart() {
    ListenClick(backButton.get(), this, &UI_Lv::onBack);
    ListenClick(lvupButton.get(), this, &UI_Lv::onCanLvUp);
}

void UI_Lv::OnView() {
    UIBase::OnView();
    ShowRank();
    ShowStatus();
}

void UI_Lv::OnDisview() {
    UIBase::OnDisview();
}

void UI_Lv::ShowRank() {
    const auto* player = GameManager::Instance()->GetPlayerData();
    // Without a player record, rank 0 is looked up.
    const int rank = player ? player->level : 0;
    // The save's check lets any rank of 0 or more through: one past the table keeps the template's look.
    const GameConfig::LevelInfo* info = GameConfigMgr::Instance()->FindLevelInfo(rank);
    if (!info) {
        engine::Log::warning("UI_Lv: no rank row for rank " + std::to_string(rank) +
                             "; its icon and name stay");
        return;
    }
    if (engine::Image* icon = lvIcon.get())
        icon->setSprite(engine::Resources::load<engine::Sprite>(info->levelIcon));
    if (engine::Text* name = lvDesText.get()) name->setText(ExtensionLan::Lan(info->levelName));
}

void UI_Lv::ShowStatus() {
    const CControler* hero =
        BattleManager::HasInstance() ? BattleManager::Instance()->playerCtl.get() : nullptr;
    const CStatus* status = hero ? hero->Status() : nullptr;
    if (!status) {
        engine::Log::warning("UI_Lv: no hero fighter; the status text stays");
        return;
    }
    // The translated pattern receives attack as {0} and health as {1}, so every language's text
    // must keep that numbering.
    if (engine::Text* text = statusText.get())
        text->setText(TextFormat::Format(ExtensionLan::Lan("gj_xl"), status->BaseAttack, status->BaseHealth));
}

void UI_Lv::onUpdate() {
    const GameManager* game = GameManager::Instance();
    if (engine::Image* fill = expFillImage.get()) {
        // 30 of 120 fills a quarter of the bar. A need of zero or less leaves it empty instead of
        // dividing by it.
        const float need = game->GetCurUpExp();
        fill->setFillAmount(need > 0 ? game->GetCurExp() / need : 0);
    }
    // Written only when the state differs, not every frame.
    if (engine::Button* button = lvupButton.get(); button && button->interactable() != game->GetCanLvUp())
        button->setInteractable(game->GetCanLvUp());
}

void UI_Lv::onBack() {
    UIMgr::Instance()->CloseUI(Identity, false);
}

void UI_Lv::onCanLvUp() {
    // The callback captures nothing of the panel, which closes right below, and checks for the
    // battle manager only when it fires.
    TimerManager::Instance()->ApplyTimer(
        LvUpDelay,
        [] {
            if (BattleManager::HasInstance()) BattleManager::Instance()->EndBattleAndClearAllEnemy();
        },
        true);
    UIMgr::Instance()->CloseUI(Identity, false);
}
