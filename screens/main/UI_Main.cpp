#include "screens/main/UI_Main.h"

#include "core/text/ExtensionLan.h"
#include "core/config/GameConfigMgr.h"
#include "core/GameManager.h"
#include "core/text/TextFormat.h"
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
    // The fight of the stage begins here unless a story tutorial takes over (it begins the fight itself).
    const auto config = GameConfigMgr::Instance()->gameConfig();
    const bool guideTookOver = config && config->isOpenGuide && GuideManager::Instance()->CheckGuideState();
    if (!guideTookOver) BeginBattle();
    GameManager::Instance()->CheckOfflineMoney();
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
