// The main screen's start-up (the hero restored from the records, the fight begun), its showing (the
// layout fitted to the screen, the feature unlocks) and what it does to the whole board at once.
#include "screens/main/UI_Main.h"

#include <algorithm>

#include "combat/battle/BattleManager.h"
#include "combat/fighter/CAcupoint.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CEquipment.h"
#include "combat/fighter/CStatus.h"
#include "core/GameManager.h"
#include "core/TimerManager.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/AdditionSaveData.h"
#include "core/save/PlayerSaveData.h"
#include "core/ui/UIMgr.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "features/school/SchoolHelper.h"
#include "screens/board/SkillTileText.h"
#include "screens/board/UI_Skill.h"
#include "skills/SkillGroup.h"
#include "tutorials/GuideManager.h"

REGISTER_COMPONENT(UI_Main)

namespace {

// The layout was drawn for a canvas 750 units wide; the fitting below counts in those units.
constexpr float kDesignWidth = 750;
constexpr float kDesignSlots = 510;   // five slots side by side
constexpr float kDesignMargin = 100;  // both margins of the board
constexpr float kDesignRowGap = 15;   // between the grid's rows

constexpr SkillGroupData::GroupType kGroups[] = {SkillGroupData::GroupType::A, SkillGroupData::GroupType::B,
                                                 SkillGroupData::GroupType::C};

}  // namespace

UI_Main::UI_Main() = default;
UI_Main::~UI_Main() = default;

void UI_Main::OnView() {
    UIBase::OnView();
    if (!hasResize) Resize();
    RefreshButtonUnlock();
}

void UI_Main::OnDisview() {
    UIBase::OnDisview();
}

void UI_Main::onStart() {
    // The hero is restored before the fight in this order: meridians, the board (whose row teaches
    // the hero its skills), worn equipment, then the status they give and a full health bar.
    GameManager* game = GameManager::Instance();
    CControler* hero = BattleManager::Instance()->playerCtl.get();
    if (CAcupoint* acupoint = game->HeroAcupoint(); acupoint && game->GetAdditionData())
        acupoint->InitCAcupoionts(game->GetAdditionData()->playerAcupoints);
    InitBoard();
    InitHud();
    WireButtons();
    for (const SkillGroupData::GroupType type : kGroups)
        if (SkillGroup* group = game->GetSkillGroup(type)) {
            const engine::Ref<UI_Main> self(this);
            const int handle = group->AddGroupIndexCB([self](SkillGroupData::GroupType t, int index) {
                if (UI_Main* main = self.get()) main->RefreshAllGroupSkill(t, index);
            });
            groupListeners_.emplace_back(type, handle);
        }
    if (CEquipment* equipment = game->HeroEquipment(); equipment && game->GetAdditionData())
        equipment->InitCEquipment(game->GetAdditionData()->usedEquipments);
    if (hero) {
        std::vector<EquipGroup> groups;
        for (const auto& [slot, group] : ui_Equipement->GetEquipGroup()) groups.push_back(group);
        hero->InitPlayerStatus(groups);
        if (CStatus* status = hero->Status()) status->Reborn();
    }
    // The fight of the stage begins here unless a story tutorial takes over (it begins the fight itself).
    const auto config = GameConfigMgr::Instance()->gameConfig();
    const bool guideTookOver = config && config->isOpenGuide && GuideManager::Instance()->CheckGuideState();
    if (!guideTookOver) BeginBattle();
    game->CheckOfflineMoney();
    // The school's multipliers come last, after the health was filled.
    SchoolHelper::OnSchoolChange();
    WireRandomMoneyButton();
    // The template comes veiled: the screen shows from the frame of this start on, whose update fills
    // its texts from the records, so the template as stored is never drawn.
    if (auto* veil = getComponent<engine::CanvasGroup>()) veil->setAlpha(1);
}

void UI_Main::onDestroy() {
    // The records outlive the panel in a test that starts the screen again.
    if (GameManager::HasInstance())
        for (const auto& [type, handle] : groupListeners_)
            if (SkillGroup* group = GameManager::Instance()->GetSkillGroup(type))
                group->RemoveGroupIndexCB(handle);
    groupListeners_.clear();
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

void UI_Main::Resize() {
    hasResize = true;
    UIMgr* ui = UIMgr::Instance();
    const float width = ui->canvasWidth;
    if (width <= 0) return;
    float unit = 1;
    if (engine::SceneObject* root = ui->UIRoot.get())
        if (const auto* scaler = root->getComponent<engine::CanvasScaler>())
            unit = scaler->referenceResolution().x / kDesignWidth;
    const float a = (width - (kDesignSlots + kDesignMargin) * unit) / 5;
    if (engine::HorizontalLayoutGroup* row = equipSkillGroup.get()) row->setSpacing(a);
    if (engine::GridLayoutGroup* grid = storageSkillGroup.get()) grid->setSpacing({a, kDesignRowGap * unit});
    widthRatio = width / (kDesignWidth * unit);
    if (widthRatio >= 1 || !BottomButtonLayout) return;
    layoutRects.clear();
    for (const auto& child : BottomButtonLayout->gameObject().children()) {
        auto* rect = child->getComponent<engine::RectTransform>();
        if (!rect) continue;
        layoutRects.emplace_back(rect);
        rect->transform().setLocalScale({widthRatio, widthRatio, 1});
        const engine::Vec2 p = rect->anchoredPosition();
        rect->setAnchoredPosition({p.x * widthRatio, p.y});
    }
}

void UI_Main::HideUI(bool isHide) {
    if (UI_LevelBar* bar = uiLevelBar.get()) bar->gameObject().setActive(!isHide);
    if (engine::RectTransform* frame = FreamUpRect.get()) frame->gameObject().setActive(!isHide);
    if (engine::RectTransform* frame = StatusBgRect.get()) frame->gameObject().setActive(!isHide);
}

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
}

void UI_Main::RefreshAllGroupSkill(SkillGroupData::GroupType type, int index) {
    if (ui_Equipement) ui_Equipement->RefreshGroupSkill(type, index);
    if (ui_Shortage) ui_Shortage->RefreshGroupSkill(type, index);
}

void UI_Main::SyncAllSkillLevel(int curBuyLevel) {
    if (!ui_Shortage || !ui_Equipement) return;
    const auto raised = [curBuyLevel](const std::map<int, engine::Ref<UI_Skill>>& tiles, size_t size) {
        std::vector<std::string> list(size, SkillTileText::kEmpty);
        for (const auto& [slot, tile] : tiles)
            if (tile && slot >= 0 && static_cast<size_t>(slot) < size)
                list[static_cast<size_t>(slot)] =
                    SkillTileText::Tile(tile->groupType, std::max(tile->Level, curBuyLevel));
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
