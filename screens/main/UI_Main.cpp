#include "screens/main/UI_Main.h"

#include "combat/fighter/CEquipment.h"
#include "core/save/AdditionSaveData.h"
#include "core/save/PlayerSaveData.h"
#include "core/text/ExtensionLan.h"
#include "core/config/GameConfigMgr.h"
#include "core/GameManager.h"
#include "core/text/TextFormat.h"
#include "engine/base/Number.h"
#include "engine/scene/Registry.h"
#include "tutorials/GuideManager.h"

REGISTER_COMPONENT(UI_Main)

void UI_Main::OnView() {
    UIBase::OnView();
    RefreshButtonUnlock();
}

void UI_Main::OnDisview() {
    UIBase::OnDisview();
}

void UI_Main::onStart() {
    // The hero is restored before the fight: storage grid, then worn equipment.
    GameManager* game = GameManager::Instance();
    if (UI_Shortage* grid = ui_Shortage.get()) grid->LoadFromSave();
    if (CEquipment* equipment = game->HeroEquipment(); equipment && game->GetAdditionData())
        equipment->InitCEquipment(game->GetAdditionData()->usedEquipments);
    // The fight of the stage begins here unless a story tutorial takes over (it begins the fight itself).
    const auto config = GameConfigMgr::Instance()->gameConfig();
    const bool guideTookOver = config && config->isOpenGuide && GuideManager::Instance()->CheckGuideState();
    if (!guideTookOver) BeginBattle();
    game->CheckOfflineMoney();
}

void UI_Main::BeginBattle() {
    GameManager* game = GameManager::Instance();
    switch (game->gameMode()) {
        case GameManager::GameMode::ShowMode:
            game->BeginShowBattle();
            break;
        case GameManager::GameMode::SceneLevelMode:
            game->BeginSceneLevelBattle();
            break;
        case GameManager::GameMode::ChallengeMode:
            break;
    }
}

void UI_Main::ShowLevelFade(int levelId, std::function<void()> onFinish) {
    UI_FadeText* banner = LevelFade.get();
    if (!banner) {
        if (onFinish) onFinish();
        return;
    }
    banner->SetText(TextFormat::Format(ExtensionLan::Lan("第{0}关"), levelId));
    banner->ShowAndAutoHide(0.5f, 1, std::move(onFinish));
}

void UI_Main::RefreshButtonUnlock() {}

void UI_Main::ShowBuyHint() {}

namespace {

// Rewrites every tile text ("A,3") whose merge level is below the level; empty slots and boxes stay.
bool raiseTiles(std::vector<std::string>& tiles, int level) {
    bool changed = false;
    for (auto& tile : tiles) {
        const size_t comma = tile.find(',');
        if (comma == std::string::npos) continue;
        const auto current = engine::parseInt(std::string_view(tile).substr(comma + 1));
        if (!current || *current >= level) continue;
        tile = tile.substr(0, comma + 1) + std::to_string(level);
        changed = true;
    }
    return changed;
}

}  // namespace

void UI_Main::SyncAllSkillLevel(int buyLevel) {
    GameManager* game = GameManager::Instance();
    auto* player = game->GetPlayerData();
    if (!player) return;
    if (raiseTiles(player->playerSkills, buyLevel)) game->SaveShortageData(player->playerSkills);
    if (raiseTiles(player->equipSkills, buyLevel)) game->SaveEquipmentData(player->equipSkills);
    if (UI_Shortage* grid = ui_Shortage.get()) grid->LoadFromSave();
}
