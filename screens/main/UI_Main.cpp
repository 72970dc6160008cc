#include "screens/main/UI_Main.h"

#include <algorithm>

#include "combat/fighter/CAcupoint.h"
#include "combat/fighter/CEquipment.h"
#include "core/save/AdditionSaveData.h"
#include <algorithm>

#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "core/TimerManager.h"
#include "core/save/PlayerSaveData.h"
#include "core/text/ExtensionLan.h"
#include "core/config/GameConfigMgr.h"
#include "core/GameManager.h"
#include "core/text/TextFormat.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "screens/board/SkillTileText.h"
#include "screens/board/UI_Skill.h"
#include "skills/SkillGroup.h"
#include "features/school/SchoolHelper.h"
#include "tutorials/GuideManager.h"

REGISTER_COMPONENT(UI_Main)

UI_Main::UI_Main() = default;
UI_Main::~UI_Main() = default;

void UI_Main::OnView() {
    UIBase::OnView();
    RefreshButtonUnlock();
}

void UI_Main::OnDisview() {
    UIBase::OnDisview();
}

void UI_Main::onStart() {
    // The hero is restored before the fight: meridians, worn equipment, then the board and the status
    // it gives.
    GameManager* game = GameManager::Instance();
    if (CAcupoint* acupoint = game->HeroAcupoint(); acupoint && game->GetAdditionData())
        acupoint->InitCAcupoionts(game->GetAdditionData()->playerAcupoints);
    if (CEquipment* equipment = game->HeroEquipment(); equipment && game->GetAdditionData())
        equipment->InitCEquipment(game->GetAdditionData()->usedEquipments);
    InitBoard();
    InitHud();
    // The fight of the stage begins here unless a story tutorial takes over (it begins the fight itself).
    const auto config = GameConfigMgr::Instance()->gameConfig();
    const bool guideTookOver = config && config->isOpenGuide && GuideManager::Instance()->CheckGuideState();
    if (!guideTookOver) BeginBattle();
    game->CheckOfflineMoney();
    // The school's multipliers come last, after the health was filled.
    SchoolHelper::OnSchoolChange();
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

// ---------------------------------------------------------------------------------------------
// The merge board

void UI_Main::InitBoard() {
    const auto* player = GameManager::Instance()->GetPlayerData();
    ui_Shortage = std::make_unique<UI_Shortage>();
    ui_Shortage->content = storageSkillGroup;
    ui_Shortage->HostUI = this;
    ui_Shortage->InitShortage(player ? player->playerSkills : std::vector<std::string>());
    ui_Equipement = std::make_unique<UI_Equipement>();
    ui_Equipement->content = equipSkillGroup;
    ui_Equipement->HostUI = this;
    ui_Equipement->InitEquip(player ? player->equipSkills : std::vector<std::string>());
    if (BuySkillButton) {
        const engine::Ref<UI_Main> self(this);
        BuySkillButton->onClick.addListener([self] {
            if (UI_Main* main = self.get()) main->BuySkill();
        });
    }
    if (CControler* hero = BattleManager::Instance()->playerCtl.get()) {
        std::vector<EquipGroup> groups;
        for (const auto& [slot, group] : ui_Equipement->GetEquipGroup()) groups.push_back(group);
        hero->InitPlayerStatus(groups);
    }
}

void UI_Main::onUpdate() {
    UpdateStatus();
    UpdateHealthBar();
    // The hint counts real time, so it runs on while the fight is paused.
    if (ui_Equipement) ui_Equipement->Update(world().clock().unscaledDeltaTime());
    CheckReferencePower();
}

void UI_Main::BuySkill() {
    if (!ui_Shortage || ui_Shortage->isFull()) return;
    const int slot = ui_Shortage->GetFirstEmptySlot();
    if (slot < 0) return;
    GameManager* game = GameManager::Instance();
    const auto config = GameConfigMgr::Instance()->gameConfig();
    if (config && config->ShowMode) {
        if (SkillGroup* group = game->GetSkillGroup(SkillGroupData::GroupType::A))
            ui_Shortage->AddToShortage(slot, *group, 1);
        game->SaveShortageData(ui_Shortage->ToSaveData());
    } else {
        game->BuySkill(slot);
    }
    if (UI_Skill* tile = ui_Shortage->SkillAt(slot)) tile->PlayShowAnima();
}

void UI_Main::SyncAllSkillLevel(int curBuyLevel) {
    if (!ui_Shortage || !ui_Equipement) return;
    const auto raised = [curBuyLevel](const std::map<int, engine::Ref<UI_Skill>>& tiles, size_t size) {
        std::vector<std::string> list(size, SkillTileText::kEmpty);
        for (const auto& [slot, tile] : tiles)
            if (tile && slot >= 0 && static_cast<size_t>(slot) < size)
                list[static_cast<size_t>(slot)] = SkillTileText::Tile(tile->groupType, std::max(tile->Level, curBuyLevel));
        return list;
    };
    ui_Shortage->LoadList(raised(ui_Shortage->shortageSkills, 10));
    ui_Equipement->LoadList(raised(ui_Equipement->equipSkills, 5));
    if (GameManager::Instance()->GetAutoMergeRestTime() > 0) {
        ui_Shortage->AutoMerge(false);
        const engine::Ref<UI_Main> self(this);
        TimerManager::Instance()->ApplyTimer(
            1,
            [self] {
                if (UI_Main* main = self.get(); main && main->ui_Shortage) main->ui_Shortage->AutoMerge(true);
            },
            true);
    }
}

void UI_Main::AddNewSkillShow(const std::string& mark) {
    if (newSkillStack_.empty()) {
        newSkillStack_.push_back(mark);
        return;
    }
    if (std::find(newSkillStack_.begin(), newSkillStack_.end(), mark) != newSkillStack_.end()) return;
    engine::Log::info("Push New Skill = " + mark);
    newSkillStack_.push_back(mark);
}
