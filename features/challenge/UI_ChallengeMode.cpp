/*
 * Runs one challenge stage from preparing the skills to showing the result. OnView builds a fresh
 * grid and equip row, SetupChallenge stores the stage and fills the enemy preview, and the battle
 * button locks the layout and starts the fight. showResult then waits before ShowResultPanel opens
 * the win or lose panel. The flags inBattle and resultPending_ decide what the two buttons do:
 * Back leaves directly before a fight, gives up during one, and is ignored while a result is
 * pending. This panel closes mostly through callbacks handed to the result panels.
 */
#include "features/challenge/UI_ChallengeMode.h"

#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "core/GameManager.h"
#include "core/TimerManager.h"
#include "core/Utils.h"
#include "core/config/GameConfigMgr.h"
#include "core/text/ExtensionLan.h"
#include "core/ui/MainScreen.h"
#include "core/ui/PanelControls.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "features/challenge/UI_ChallengeEnemyInfo.h"
#include "features/challenge/UI_ChallengeLose.h"
#include "features/challenge/UI_ChallengeWin.h"
#include "features/equipment/PlayerEquipment.h"
#include "screens/main/UI_Main.h"
#include "screens/skills/UI_SkillDetailDes.h"
#include "tutorials/GuideManager.h"

REGISTER_COMPONENT(UI_ChallengeMode)

namespace {

constexpr float kResultDelay = 1.5f;
constexpr double kTooltipSeconds = 2;

bool inGuide() {
    return GuideManager::HasInstance() && GuideManager::Instance()->inGuide();
}

UI_Main* mainScreen() {
    return findMainScreen<UI_Main>();
}

}  // namespace

void UI_ChallengeMode::onCreate() {
    UIBase::onCreate();
    const float W = UIMgr::Instance()->canvasWidth;
    // Five gaps share what the canvas has beyond 610: a width of 720 gives 110 / 5 = 22.
    if (engine::HorizontalLayoutGroup* row = equipSkillGroup.get()) row->setSpacing((W - 510 - 100) / 5);
    if (engine::GridLayoutGroup* grid = storageSkillGroup.get()) {
        // At 712 the wide formula reaches a spacing of 0 and below that it would turn negative, so
        // narrow canvases shrink the cells instead: at 640 a cell is 600 / 6 = 100 with a fixed
        // gap of 3.
        if (W < 712) {
            grid->setCellSize({(W - 40) / 6, (W - 40) / 6});
            grid->setSpacing({3, 15});
        } else {
            grid->setSpacing({(W - 612 - 100) / 6, 15});
        }
    }
    ListenClick(BtnBack.get(), this, &UI_ChallengeMode::Back);
    ListenClick(BtnBattle.get(), this, &UI_ChallengeMode::OnBattleButton);
}

void UI_ChallengeMode::OnView() {
    UIBase::OnView();
    inBattle = false;
    resultPending_ = false;
    setShown(LockFrame, false);
    if (UI_Main* main = mainScreen()) main->HideUI(true);
    // Tiles of the last visit are destroyed before the new grid and row are made, so each view
    // starts with an empty equip map. The content has to be assigned before the Setup calls, which
    // work on it.
    DestroyTiles(equipSkillGroup.get());
    DestroyTiles(storageSkillGroup.get());
    ui_Shortage = std::make_unique<UI_ChallengeShortage>();
    ui_Shortage->content = storageSkillGroup;
    ui_Shortage->HostUI = this;
    ui_Shortage->SetupShortage();
    ui_Equipement = std::make_unique<UI_ChallengeEquipment>();
    ui_Equipement->content = equipSkillGroup;
    ui_Equipement->SetupEquip();
    // Tells the fight about the new, still empty row, since setting it up does not do so itself.
    BattleManager::Instance()->ChangeChallengeSkill();
    HideSkillDetail();
}

void UI_ChallengeMode::OnDisview() {
    setShown(LockFrame, false);
    setShown(BtnBattle, true);
    UIBase::OnDisview();
}

void UI_ChallengeMode::DestroyTiles(engine::Component* layout) {
    if (!layout) return;
    for (UI_Skill* tile : layout->gameObject().getComponentsInChildren<UI_Skill>(true))
        world().destroy(&tile->gameObject());
}

void UI_ChallengeMode::SetupChallenge(const ChallengeData::ChallengeItem& stage) {
    // The stage is kept as a copy, because BeginBattle needs its spawn id and ShowResultPanel its
    // reward long after this call.
    _challenge = stage;
    attackPower = stage.dangerDegree;
    const auto spawn = GameConfigMgr::Instance()->FindSpawnData(stage.challengeSpawnId);
    if (UI_ChallengeEnemyInfo* preview = ui_challengeEnemyInfo.get())
        preview->InitChallengeEnemyInfo(spawn.get(), stage.dangerDegree);
}

void UI_ChallengeMode::OnBattleButton() {
    if (inGuide() || resultPending_) return;
    if (UI_ChallengeEnemyInfo* preview = ui_challengeEnemyInfo.get()) preview->HideInfo();
    setShown(BtnBattle, false);
    BeginBattle();
    inBattle = true;
}

void UI_ChallengeMode::BeginBattle() {
    // Notes which group each equipped tile belongs to, bounded by both the row and the array,
    // before the fight starts.
    if (ui_Equipement)
        for (int n = 0; n < ui_Equipement->SlotCount && n < static_cast<int>(skillIndexForGroup.size()); ++n)
            if (const UI_Skill* tile = ui_Equipement->SkillAt(n))
                skillIndexForGroup[static_cast<size_t>(n)] = tile->groupIndex;
    if (engine::Button* cover = LockFrame.get()) {
        cover->gameObject().setActive(true);
        // The cover blocks changes to the skills during the fight. Its earlier listener is removed
        // first, so a later battle does not show the message twice per click.
        cover->onClick.removeListener(lockListener_);
        lockListener_ =
            cover->onClick.addListener([] { Utils::ShowSignPopups2("挑战模式战斗中无法修改武功配置"); });
    }
    GameManager::Instance()->BeginChallengeBattle(_challenge.challengeSpawnId);
}

void UI_ChallengeMode::Back() {
    if (inGuide() || resultPending_) return;
    if (!inBattle) {
        UIMgr::Instance()->OpenUI<UIBase>("UI_ChallengeManager");
        UIMgr::Instance()->CloseUI(Identity);
        return;
    }
    // Giving up pauses the fight and opens the lose panel over this one. This panel closes only
    // from the callback, after the lose panel has already opened the map.
    GameManager::Instance()->PauseBattle();
    if (auto* lose = UIMgr::Instance()->OpenUI<UI_ChallengeLose>("UI_ChallengeLose")) {
        const engine::Ref<UI_ChallengeMode> self(this);
        lose->CloseCB = [self] {
            if (UI_ChallengeMode* panel = self.get()) UIMgr::Instance()->CloseUI(panel->Identity);
        };
    }
}

// resultPending_ holds off both buttons for the 1.5 s until ShowResultPanel clears it, so the
// player cannot leave or start again before the result is shown.
void UI_ChallengeMode::showResult(bool win) {
    engine::Log::info(std::string("iswin  ") + (win ? "True" : "False"));
    resultPending_ = true;
    const engine::Ref<UI_ChallengeMode> self(this);
    TimerManager::Instance()->ApplyTimer(
        kResultDelay,
        [self, win] {
            if (UI_ChallengeMode* panel = self.get()) panel->ShowResultPanel(win);
        },
        true);
    setShown(BtnBack, true);
    setShown(BtnBattle, true);
}

void UI_ChallengeMode::ShowResultPanel(bool win) {
    resultPending_ = false;
    const engine::Ref<UI_ChallengeMode> self(this);
    const auto closeThis = [self] {
        if (UI_ChallengeMode* panel = self.get()) UIMgr::Instance()->CloseUI(panel->Identity);
    };
    if (!win) {
        if (auto* lose = UIMgr::Instance()->OpenUI<UI_ChallengeLose>("UI_ChallengeLose"))
            lose->CloseCB = closeThis;
        return;
    }
    inBattle = false;
    // A reward string that yields no piece leaves nothing for the win panel to show, so the player
    // goes straight back to the map.
    const auto piece = PlayerEquipment::FromSaveString(_challenge.awardId);
    if (!piece) {
        engine::Log::error("The challenge stage's reward \"" + _challenge.awardId +
                           "\" names no equipment piece");
        UIMgr::Instance()->OpenUI<UIBase>("UI_ChallengeManager");
        closeThis();
        return;
    }
    if (auto* panel = UIMgr::Instance()->OpenUI<UI_ChallengeWin>("UI_ChallengeWin"))
        panel->ShowEquip(*piece, closeThis);
}

void UI_ChallengeMode::SetCurrentUseEquip(int slot) {
    if (!ui_Equipement || slot < 0 || slot >= ui_Equipement->SlotCount || UsingSlotEffects.empty()) return;
    const UI_Skill* tile = ui_Equipement->SkillAt(slot);
    // The effect follows the tile's groupType; an empty slot or a type beyond the list falls back
    // to effect 0, which exists because an empty list was turned away above.
    const auto which = tile ? static_cast<size_t>(tile->groupType) : 0;
    engine::RectTransform* effect = UsingSlotEffects[which < UsingSlotEffects.size() ? which : 0].get();
    const engine::RectTransform* at = ui_Equipement->equipSlots[static_cast<size_t>(slot)].get();
    if (!effect || !at) return;
    // Hidden and shown again, so that it plays from the start; shown before it is placed, since a
    // hidden rectangle is not placed.
    effect->gameObject().setActive(false);
    effect->gameObject().setActive(true);
    const engine::Vec3 p = at->transform().position();
    // Only x and y come from the slot. The depth is then set in local space, to -10 against the
    // effect's own parent.
    effect->transform().setPosition({p.x, p.y, effect->transform().position().z});
    const engine::Vec3 local = effect->transform().localPosition();
    effect->transform().setLocalPosition({local.x, local.y, -10});
}

void UI_ChallengeMode::ShowSkillDetail(const std::string& name, int star, double attack,
                                       const std::string& effect, engine::RectTransform* rect, int side) {
    UI_SkillDetailDes* tip = pcSkillDetailDes.get();
    engine::RectTransform* tipRect = tip ? tip->rect() : nullptr;
    if (!tip || !tipRect) return;
    // Shown first: a hidden rectangle is not placed.
    tip->Show();
    if (rect) tipRect->transform().setPosition(rect->transform().position());
    // Side 2 shifts the tooltip 80 to the left, side 1 80 to the right, and any other side leaves
    // it centred; all are raised by 125 from the cell.
    const float dx = side == 2 ? -80.0f : side == 1 ? 80.0f : 0.0f;
    tipRect->setAnchoredPosition(tipRect->anchoredPosition() + engine::Vec2{dx, 125});
    tip->SetBg(side);
    tip->SetInfo(name, star, attack, effect);
    // Each new tooltip restarts the 2 s that UpdateStatus measures in real time.
    _showSkillDetailTime = engine::Time::realtimeSinceStartup();
    inShowSkillDetail = true;
}

void UI_ChallengeMode::HideSkillDetail() {
    inShowSkillDetail = false;
    if (UI_SkillDetailDes* tip = pcSkillDetailDes.get(); tip && tip->gameObject().activeSelf()) tip->Hide();
}

std::string UI_ChallengeMode::HealthLine(double health) {
    const std::string blood = ExtensionLan::Lan("blood");
    if (health <= 10000) return blood + Utils::GetNumberString(health, "0");
    int unit = 0;
    const double shown = Utils::FormatNumber(health, unit);
    const auto& names = Utils::MoneyUnit();
    // unit counts from 1 while the names count from 0, so unit 1 takes names[0], and unit 0 or one
    // past the list adds no suffix. Health up to and including 10000 never gets here and is shown
    // in full.
    const std::string suffix = unit - 1 >= 0 && unit - 1 < static_cast<int>(names.size())
                                   ? names[static_cast<size_t>(unit - 1)]
                                   : "";
    return blood + Utils::RoundNumberString(shown) + suffix;
}

// Runs on every update, so the health text follows changes of equipment as well as the fight, and
// it also ends an expired tooltip.
void UI_ChallengeMode::UpdateStatus() {
    const CControler* hero =
        BattleManager::HasInstance() ? BattleManager::Instance()->playerCtl.get() : nullptr;
    if (const CStatus* status = hero ? hero->Status() : nullptr)
        setText(textHealth, HealthLine(status->GetHealth()));
    if (inShowSkillDetail && engine::Time::realtimeSinceStartup() - _showSkillDetailTime >= kTooltipSeconds)
        HideSkillDetail();
}

void UI_ChallengeMode::onUpdate() {
    UpdateStatus();
}
