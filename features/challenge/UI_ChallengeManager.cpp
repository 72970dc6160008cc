/*
 * Turns the saved progress number of a map into what the player sees and can click. ChooseMap is
 * the centre: it reads Progress, repaints the strip and gives click listeners only to the next
 * stage and the box. A stage click goes through BindChallenge to the fight panel; ChallengeWin
 * later raises the progress and calls ChooseMap again to redraw. OnDisview takes the stage
 * listeners off and OnView puts them back through ChooseMap. Callbacks that can outlive the panel
 * hold a Ref to it and check it before use.
 */
#include "features/challenge/UI_ChallengeManager.h"

#include <algorithm>

#include "combat/battle/BattleManager.h"
#include "combat/camera/BackgroundManager.h"
#include "combat/fighter/CControler.h"
#include "combat/fighter/CStatus.h"
#include "combat/fsm/states/IdleState.h"
#include "core/GameManager.h"
#include "core/TimerManager.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/AdditionSaveData.h"
#include "core/save/PlayerSaveData.h"
#include "core/text/ExtensionLan.h"
#include "core/ui/MainScreen.h"
#include "core/ui/PanelControls.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "features/challenge/UI_ChallengeMode.h"
#include "screens/main/UI_Main.h"
#include "screens/rewards/UI_Reward.h"

REGISTER_COMPONENT(UI_ChallengeManager)

namespace {

constexpr float kWinDelay = 0.5f;
constexpr float kBoxTipSeconds = 2;

const std::vector<ChallengeData>& maps() {
    return GameConfigMgr::Instance()->ChallengeDatas;
}

// Null for an index outside the table, which callers use as the test for "no such map", as with
// the map after the last one.
const ChallengeData* mapAt(int index) {
    const auto& all = maps();
    return index >= 0 && index < static_cast<int>(all.size()) ? &all[static_cast<size_t>(index)] : nullptr;
}

CControler* hero() {
    return BattleManager::HasInstance() ? BattleManager::Instance()->playerCtl.get() : nullptr;
}

engine::Text* firstText(engine::SceneObject* object) {
    return object ? object->getComponentInChildren<engine::Text>(true) : nullptr;
}

}  // namespace

int UI_ChallengeManager::Progress(int mapIndex) {
    const auto* addition = GameManager::Instance()->GetAdditionData();
    if (!addition || mapIndex < 0 || mapIndex >= static_cast<int>(addition->challengeResult.size())) return 0;
    return addition->challengeResult[static_cast<size_t>(mapIndex)];
}

int UI_ChallengeManager::LevelReached() {
    const auto* player = GameManager::Instance()->GetPlayerData();
    return player ? player->maxPassedSceneLevel : 1;
}

// Winning all five stages of the previous map is not enough: its progress is then 5, and the test
// wants more than kStages, so its box must have been opened too.
bool UI_ChallengeManager::CanChoose(int mapIndex) {
    const ChallengeData* map = mapAt(mapIndex);
    if (!map || LevelReached() < map->unlockLevel) return false;
    return mapIndex == 0 || Progress(mapIndex - 1) > kStages;
}

// Scrolls in three cases. With 8 maps on a canvas 720 wide, E is 1680 - 720 = 960: map 3 starts at
// 630, within the first screen, so the list stays at 0; map 4 starts at 840 and becomes the left
// edge at -840; map 5 starts at 1050, past E, so the list stops at -960 with its end at the canvas
// edge.
float UI_ChallengeManager::MapListScroll(int index, int count, float width) {
    const float c = static_cast<float>(index) * kMapItemWidth;
    const float E = static_cast<float>(count) * kMapItemWidth - width;
    if (c > E) return -E;
    if (c > width) return -c;
    return 0;
}

// Children 0 to 4 of the strip are the stages and child 5 is the box, so kStages doubles as the
// box's index here and in stageListeners_.
engine::Button* UI_ChallengeManager::StageButton(int child) const {
    const engine::HorizontalLayoutGroup* strip = ChallengeGroup.get();
    if (!strip || child < 0 || child >= strip->gameObject().childCount()) return nullptr;
    return strip->gameObject().child(child)->getComponent<engine::Button>();
}

// ---------------------------------------------------------------------------------------------
// Creation and showing

void UI_ChallengeManager::onCreate() {
    UIBase::onCreate();
    const float W = UIMgr::Instance()->canvasWidth;
    if (engine::HorizontalLayoutGroup* strip = ChallengeGroup.get()) {
        strip->setPadding({30, 30, 0, 0});
        strip->setSpacing(10);
        // Six square cells share what is left after 60 of side padding and five gaps of 10: a
        // canvas 720 wide gives 610 / 6, about 101.7 each.
        const float side = (W - 60 - 50) / 6;
        for (int i = 0; i < strip->gameObject().childCount(); ++i)
            if (auto* cell = engine::rectTransformOf(*strip->gameObject().child(i)))
                cell->setSizeDelta({side, side});
    }
    ListenClick(BtnBack.get(), this, &UI_ChallengeManager::Back);
    ListenClick(BtnClosePop.get(), this, &UI_ChallengeManager::ClosePop);
    if (mapTemplate) mapTemplate->gameObject().setActive(false);

    int initial = 0;
    engine::RectTransform* list = MapGroup.get();
    // Items are built only into an empty list, so maps already there are not doubled.
    if (list && list->gameObject().childCount() == 0 && mapTemplate) {
        auto* addition = GameManager::Instance()->GetAdditionData();
        const auto& all = maps();
        for (const ChallengeData& map : all) {
            engine::SceneObject* copy = world().instantiate(mapTemplate->gameObject(), &list->gameObject());
            copy->setName("Map_" + std::to_string(map.mapIndex));
            copy->setActive(true);
            // Grows the save's list until it has an entry for this map: with an empty list and
            // mapIndex 2, three zeros are added. Existing progress is left alone.
            if (addition)
                while (static_cast<int>(addition->challengeResult.size()) <= map.mapIndex)
                    addition->challengeResult.push_back(0);
            if (auto* item = copy->getComponent<ChalllengeMapItem>()) item->SetupMap(map);
        }
        // Later matches overwrite earlier ones, so the panel starts on the last map whose
        // predecessor is complete and whose level has been reached, or on map 0 if there is none.
        for (size_t i = 0; i + 1 < all.size(); ++i)
            if (Progress(static_cast<int>(i)) >= kComplete && LevelReached() >= all[i + 1].unlockLevel)
                initial = static_cast<int>(i) + 1;
    }
    ChooseMap(initial);
    if (list) {
        const int count = list->gameObject().childCount();
        // The list is as wide as its items, so that it scrolls over all of them.
        list->setSizeDelta({static_cast<float>(count) * kMapItemWidth, list->sizeDelta().y});
        list->setAnchoredPosition({MapListScroll(initial, count, W), 0});
    }
}

void UI_ChallengeManager::OnView() {
    UIBase::OnView();
    GameManager* game = GameManager::Instance();
    game->SetGameMode(GameManager::GameMode::ChallengeMode);
    BattleManager::Instance()->EndBattleAndClearAllEnemy();
    // The hero is revived, set idle and stripped of buffs, so nothing from the last fight carries
    // over into the challenge.
    if (CControler* h = hero()) {
        if (CStatus* status = h->Status()) status->Reborn();
        h->SwitchState<IdleState>();
        h->ClearAllBuff();
    }
    if (auto* main = UIMgr::Instance()->OpenUI<UI_Main>(kMainScreenName)) main->HideBar();
    BackgroundManager::Instance()->CheckChangeChallengeBg(CurMapIndex_);
    game->PauseBattle();
    // onCreate has already chosen a map by the first view. Later views must choose again, because
    // OnDisview removed the stage listeners and the progress may have changed in between.
    if (hasInit)
        ChooseMap(CurMapIndex_);
    else
        hasInit = true;
}

void UI_ChallengeManager::OnDisview() {
    ClearStageListeners();
    UIBase::OnDisview();
}

// The ids are reset after removal, so a later call does not try to remove a listener that is
// already gone.
void UI_ChallengeManager::ClearStageListeners() {
    for (int k = 0; k <= kStages; ++k)
        if (engine::Button* button = StageButton(k)) button->onClick.removeListener(stageListeners_[k]);
    stageListeners_.fill({});
}

// ---------------------------------------------------------------------------------------------
// Choosing a map

void UI_ChallengeManager::ChooseMap(int mapIndex) {
    const ChallengeData* map = mapAt(mapIndex);
    // Returns before anything is touched, so the map chosen before stays in place with its
    // listeners.
    if (!map) {
        engine::Log::error("UI_ChallengeManager: no challenge map " + std::to_string(mapIndex));
        return;
    }
    setShown(AwardTips, false);
    if (engine::RectTransform* list = MapGroup.get()) {
        // k counts only children that carry a map item, so any other child of the list does not
        // shift the selection.
        int k = 0;
        for (int i = 0; i < list->gameObject().childCount(); ++i)
            if (auto* item = list->gameObject().child(i)->getComponent<ChalllengeMapItem>()) {
                item->setSelect(k == mapIndex);
                item->CheckMap();
                ++k;
            }
    }
    CurMapIndex_ = mapIndex;
    _challenge = map;
    _challengeItem = nullptr;
    if (engine::Image* icon = ChallengeIcon.get())
        icon->setSprite(map->mapIcon.empty() ? nullptr
                                             : engine::Resources::load<engine::Sprite>(map->mapIcon));
    setText(ChallengeName, map->mapName);

    // r drives the rest of the method. With r = 2, stages 0 and 1 show as won, 2 to 4 show the
    // lock, and only stage 2 gets a click listener. The old listeners go first; otherwise choosing
    // a map twice would make one click act twice.
    const int r = Progress(mapIndex);
    ClearStageListeners();
    for (int k = 0; k < kStages; ++k) {
        engine::Button* button = StageButton(k);
        if (!button) continue;
        engine::SceneObject& stage = button->gameObject();
        if (auto* bg = stage.getComponent<engine::Image>()) bg->setSprite(k < r ? WinBg : UnLockBg);
        setShown(stage.find("Win"), k < r);
        setShown(stage.find("Lock"), k >= r);
        setText(firstText(stage.find("Num")), std::to_string(k + 1));
    }
    engine::Button* box = StageButton(kStages);
    if (box)
        if (engine::SceneObject* image = box->gameObject().find("BoxImage"))
            if (auto* picture = image->getComponent<engine::Image>(); picture && map->awardConfig) {
                // The open picture appears only at progress 6; at 5 the box can be opened but is
                // still drawn closed.
                const std::string& path =
                    r < kComplete ? map->awardConfig->boxImage : map->awardConfig->boxOpenImage;
                picture->setSprite(path.empty() ? nullptr : engine::Resources::load<engine::Sprite>(path));
            }
    setShown(PointIndex, r < kComplete);
    setShown(PointTips, r < kStages);

    // Hangs a marker under a button and centres it by its anchored position, so it moves along
    // with that button.
    const auto placeOn = [](engine::Component* mark, engine::Button* on) {
        if (!mark || !on) return;
        mark->gameObject().setParent(&on->gameObject(), false);
        if (auto* rect = engine::rectTransformOf(mark->gameObject())) rect->setAnchoredPosition({0, 0});
    };
    if (r < kStages) {
        engine::Button* next = StageButton(r);
        // If the table has fewer stages than r needs, _challengeItem stays null and no listener is
        // added, while the markers and the box are still set up.
        if (r < static_cast<int>(map->ChallengeItems.size())) {
            _challengeItem = &map->ChallengeItems[static_cast<size_t>(r)];
            if (next) stageListeners_[r] = ListenClick(next, this, &UI_ChallengeManager::BindChallenge);
        } else {
            engine::Log::error("Challenge map " + std::to_string(mapIndex) + " has no stage " +
                               std::to_string(r + 1) + " in its table; the stage cannot be entered");
        }
        if (box) stageListeners_[kStages] = ListenClick(box, this, &UI_ChallengeManager::ShowBoxDescription);
        placeOn(PointIndex.get(), next);
        if (engine::Button* tips = PointTips.get()) {
            // The tip button is one shared object moved from stage to stage, so its old listener,
            // bound to an earlier r, has to go before the new one is added.
            tips->onClick.removeListener(tipsListener_);
            tipsListener_ = {};
            const bool hasTip = map->challengeTips && r < static_cast<int>(map->challengeTips->size());
            tips->gameObject().setActive(hasTip);
            if (hasTip) {
                const engine::Ref<UI_ChallengeManager> self(this);
                tipsListener_ = tips->onClick.addListener([self, r] {
                    if (UI_ChallengeManager* panel = self.get()) panel->ShowStageTip(r);
                });
            }
        }
        placeOn(PointTips.get(), next);
    } else if (r == kStages) {
        placeOn(PointIndex.get(), box);
        if (box) stageListeners_[kStages] = ListenClick(box, this, &UI_ChallengeManager::OpenBox);
    }
}

void UI_ChallengeManager::ShowBoxDescription() {
    engine::SceneObject* bubble = AwardTips.get();
    // A click while the bubble is up does nothing, so repeated clicks do not start more timers.
    if (!bubble || bubble->activeSelf() || !_challenge) return;
    bubble->setActive(true);
    setText(firstText(bubble), _challenge->awardConfig ? _challenge->awardConfig->awardDesc : std::string());
    const engine::Ref<UI_ChallengeManager> self(this);
    TimerManager::Instance()->ApplyTimer(
        kBoxTipSeconds,
        [self] {
            if (UI_ChallengeManager* panel = self.get()) panel->CloseTips();
        },
        false);
}

void UI_ChallengeManager::CloseTips() {
    setShown(AwardTips, false);
}

void UI_ChallengeManager::ShowStageTip(int stage) {
    engine::Log::info("点击了提示");
    // The map and its tips are checked again here, since the click comes later than the ChooseMap
    // that bound this stage number.
    if (!_challenge || !_challenge->challengeTips ||
        stage >= static_cast<int>(_challenge->challengeTips->size()))
        return;
    setShown(ChallengePop, true);
    setText(firstText(ChallengePop.get()), (*_challenge->challengeTips)[static_cast<size_t>(stage)]);
}

void UI_ChallengeManager::ClosePop() {
    // The default text is put back before hiding, so a stage's tip does not linger in the popup.
    setText(firstText(ChallengePop.get()), ExtensionLan::Lan("cm_pop_tips"));
    setShown(ChallengePop, false);
}

void UI_ChallengeManager::OpenBox() {
    if (winPending_ || !_challenge) return;
    // The listener is removed at once, so a second click cannot open the box again while the
    // reward is on show. Progress moves only when the callback given to ShowReward runs
    // ChallengeWin.
    if (engine::Button* box = StageButton(kStages)) box->onClick.removeListener(stageListeners_[kStages]);
    stageListeners_[kStages] = {};
    const engine::Ref<UI_ChallengeManager> self(this);
    if (auto* reward = UIMgr::Instance()->OpenUI<UI_Reward>("UI_Reward"))
        reward->ShowReward(_challenge->awardConfig, [self] {
            if (UI_ChallengeManager* panel = self.get()) panel->ChallengeWin();
        });
}

// ---------------------------------------------------------------------------------------------
// Stages and progress

void UI_ChallengeManager::BindChallenge() {
    if (winPending_ || !_challengeItem) return;
    // A copy, so the stage handed to the fight panel does not depend on this panel once CloseUI
    // has run.
    const ChallengeData::ChallengeItem stage = *_challengeItem;
    UIMgr::Instance()->CloseUI(Identity);
    if (auto* fight = UIMgr::Instance()->OpenUI<UI_ChallengeMode>("UI_ChallengeMode"))
        fight->SetupChallenge(stage);
}

// The flag blocks BindChallenge and OpenBox until the timer has run. A win that takes progress
// from 2 to 3 keeps the map and redraws it with the fourth stage next; opening the box takes it
// from 5 to 6, and the panel moves on to the next map if there is one and its level is reached.
void UI_ChallengeManager::ChallengeWin() {
    winPending_ = true;
    const engine::Ref<UI_ChallengeManager> self(this);
    TimerManager::Instance()->ApplyTimer(
        kWinDelay,
        [self] {
            UI_ChallengeManager* panel = self.get();
            if (!panel) return;
            panel->winPending_ = false;
            GameManager::Instance()->ChallengeLevelUp(panel->CurMapIndex_);
            const ChallengeData* next = mapAt(panel->CurMapIndex_ + 1);
            if (Progress(panel->CurMapIndex_) > kStages && next && LevelReached() >= next->unlockLevel)
                ++panel->CurMapIndex_;
            panel->ChooseMap(panel->CurMapIndex_);
        },
        false);
}

void UI_ChallengeManager::Back() {
    UI_Main* main = findMainScreen<UI_Main>();
    if (main) main->HideUI(false);
    BattleManager::Instance()->EndBattleAndClearAllEnemy();
    main = UIMgr::Instance()->OpenUI<UI_Main>(kMainScreenName);
    if (CControler* h = hero()) {
        // The challenge fights with its own equip row, so the main screen's groups are given back
        // to the hero first and the power is refreshed from them afterwards.
        if (main && main->ui_Equipement) h->playerEquipGroup = main->ui_Equipement->GetEquipGroup();
        if (CStatus* status = h->Status()) status->RefreshPower();
    }
    GameManager* game = GameManager::Instance();
    // The mode is switched back before the ladder battle begins, so that battle starts in its own
    // mode.
    game->SetGameMode(GameManager::GameMode::SceneLevelMode);
    game->BeginSceneLevelBattle();
    if (CControler* h = hero()) h->SwitchState<IdleState>();
    BackgroundManager::Instance()->SetNormalBg();
    UIMgr::Instance()->CloseUI(Identity);
}
