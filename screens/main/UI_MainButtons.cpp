// The main screen's buttons: their handlers, the feature unlocks by the stage level reached, the buy
// button and its hints, the auto-merge advert, and the banners of a fight's result.
#include <string>

#include "combat/battle/BattleManager.h"
#include "core/GDTAD.h"
#include "core/GameManager.h"
#include "core/TimerManager.h"
#include "core/Utils.h"
#include "core/config/GameConfigMgr.h"
#include "core/fx/SoundMgr.h"
#include "core/save/PlayerSaveData.h"
#include "core/text/ExtensionLan.h"
#include "core/text/TextFormat.h"
#include "core/ui/UIMgr.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "screens/board/UI_Skill.h"
#include "screens/main/UI_Main.h"
#include "screens/popups/UI_AdPop.h"
#include "screens/popups/UI_Tips.h"
#include "skills/SkillGroup.h"
#include "tutorials/GuideManager.h"

namespace {

using Guide = GuideManager::ConditionGuideState;

std::shared_ptr<GameConfig> config() {
    return GameConfigMgr::Instance()->gameConfig();
}

// Without player data the level counts as 1, so the fixed gates in RefreshButtonUnlock, the lowest
// of which needs level 4, stay closed.
int levelReached() {
    const auto* player = GameManager::Instance()->GetPlayerData();
    return player ? player->maxPassedSceneLevel : 1;
}

// The lock is found by its object name, "lock". A button without such an object yields null, which
// setLocked skips and RefusedWhileLocked takes as not locked.
engine::SceneObject* lockOf(const engine::Button* button) {
    return button ? button->gameObject().find("lock") : nullptr;
}

// A control the screen does not have is skipped, so callers need no null checks of their own.
template <class T>
void setShown(const engine::Ref<T>& control, bool shown) {
    if (T* c = control.get()) c->gameObject().setActive(shown);
}

void setLocked(const engine::Ref<engine::Button>& button, bool locked) {
    if (engine::SceneObject* lock = lockOf(button.get())) lock->setActive(locked);
}

// Opens a panel that takes no argument; one that cannot be loaded is logged by the panel manager.
void open(const char* panel) {
    UIMgr::Instance()->OpenUI<UIBase>(panel);
}

// Shows a hint from full opacity and fades it out over `seconds` of game time; it stays, transparent.
void flashHint(engine::Text* hint, float seconds) {
    if (!hint) return;
    hint->gameObject().setActive(true);
    // A fade still running from an earlier press would go on lowering the alpha that is about to
    // be set back to 1, so it is ended first.
    engine::Tweens::kill(hint);
    engine::Color color = hint->color();
    color.a = 1;
    hint->setColor(color);
    engine::tweenFade(*hint, 0, seconds);
}

}  // namespace

// Clicks that need the screen go to member handlers through ListenClick; those that only open a
// panel use lambdas that hold nothing of the screen. The lambdas are added to whatever listeners a
// button already has, so a second call would make those buttons act twice per click.
void UI_Main::WireButtons() {
    const auto bind = [this](const engine::Ref<engine::Button>& button, void (UI_Main::*handler)()) {
        ListenClick(button.get(), this, handler);
    };
    const auto bindOpen = [](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        if (engine::Button* b = button.get()) b->onClick.addListener(std::move(action));
    };
    bind(BuySkillButton, &UI_Main::BuySkill);
    bind(MissionButton, &UI_Main::OpenPlot);
    bind(AcupointsButton, &UI_Main::OpenAcupoint);
    bind(PackButton, &UI_Main::GoPack);
    bind(ChallengeButton, &UI_Main::OpenChallenge);
    bind(SchoolButton, &UI_Main::OpenSchool);
    bindOpen(SkillButton, [] { open("UI_Skills"); });
    bindOpen(ShopButton, [] { open("UI_Treasure"); });
    bind(AutoMergeButton, &UI_Main::OnAutoMergeButton);
    bindOpen(DoubleAttackButton, [] { UI_AdPop::Open(UI_AdPop::ADType::DOUBLEATTACK); });
    bindOpen(DoubleBonusButton, [] { UI_AdPop::Open(UI_AdPop::ADType::DOUBLEBOUNS); });
}

// WireButtons leaves this button out, so it responds only after this call.
void UI_Main::WireRandomMoneyButton() {
    if (engine::Button* b = RandomMoneyButton.get()) b->onClick.addListener([] { open("UI_RandomMoney"); });
}

// ---------------------------------------------------------------------------------------------
// Feature unlocks

void UI_Main::RefreshButtonUnlock() {
    // On an early return nothing is touched: the buttons keep whatever visibility and locks they
    // had before.
    const auto c = config();
    if (!c || !c->isOpenGuide || GameManager::Instance()->gameMode() != GameManager::GameMode::SceneLevelMode)
        return;
    // The fixed gates are strict: L > 10 first holds at level 11. The gates from the config are
    // inclusive: L >= showEquipLevel already holds at that level.
    const int L = levelReached();
    setShown(SkillButton, L > 10);
    setShown(AutoMergeButton, L > 10);
    setShown(ShopButton, L > 13);
    setShown(DoubleAttackButton, L > 21);
    setShown(DoubleBonusButton, L > 21);
    // The buy button is the exception among the fixed gates: it is always visible and merely
    // refuses clicks until level 4, while the others are hidden.
    if (engine::Button* buy = BuySkillButton.get()) {
        buy->setInteractable(L > 3);
        buy->gameObject().setActive(true);
    }
    setShown(TrashCan, L > 3);
    // The plot button is always shown and only its lock depends on the level. The four features
    // below have two thresholds: with a show level of 5 and an unlock level of 8, the button
    // appears at 5, carries its lock through 7 and loses it at 8. The click handlers read that
    // same lock.
    setLocked(MissionButton, L < c->unlockPlotLevel);
    setShown(MissionButton, true);
    setShown(AcupointsButton, L >= c->showAcupointLevel);
    setLocked(AcupointsButton, L < c->unlockAcupointLevel);
    setShown(PackButton, L >= c->showEquipLevel);
    setLocked(PackButton, L < c->unlockEquipLevel);
    setShown(ChallengeButton, L >= c->showChallengeLevel);
    setLocked(ChallengeButton, L < c->unlockChallengeLevel);
    setShown(SchoolButton, L >= c->showSchoolLevel);
    setLocked(SchoolButton, L < c->unlockSchoolLevel);
    CheckSystemOpenGuide();
}

// Starts the tutorials of features whose unlock level has been reached. The finished check keeps a
// completed tutorial from starting again, so this may run on each refresh of the buttons.
void UI_Main::CheckSystemOpenGuide() {
    const auto c = config();
    if (!c) return;
    GuideManager* guides = GuideManager::Instance();
    const int L = levelReached();
    if (!guides->isFinishConditionGuide(Guide::OpenAcupointGuide) && L >= c->unlockAcupointLevel)
        guides->StartConditionGuide(Guide::OpenAcupointGuide);
    // This tutorial is not started here: the flag makes onUpdate wait until the challenge button's
    // lock is hidden and the main screen is on top.
    if (!guides->isFinishConditionGuide(Guide::OpenChallengeGuide) && L >= c->unlockChallengeLevel)
        showChallengeOpenGuide = true;
    if (!guides->isFinishConditionGuide(Guide::OpenSchoolGuide) && L >= c->unlockSchoolLevel)
        guides->StartConditionGuide(Guide::OpenSchoolGuide);
}

// Returns true when the click was refused and the handler must stop. The decision rests on the
// lock object being active, not on the level, so it follows what RefreshButtonUnlock last set.
bool UI_Main::RefusedWhileLocked(const engine::Button* button, const char* text, int unlockLevel) const {
    const engine::SceneObject* lock = lockOf(button);
    if (!lock || !lock->activeSelf()) return false;
    // The message names the level to pass, one below the unlock level: with unlockLevel 12 the
    // lock goes when the level reached is 12, and the hint says 11.
    Utils::ShowSignPopups2(TextFormat::Format(ExtensionLan::Lan(text), unlockLevel - 1));
    return true;
}

void UI_Main::GoPack() {
    const auto c = config();
    // Without a config there is no unlock level to name, so the lock test is skipped and the panel
    // opens.
    if (c && RefusedWhileLocked(PackButton.get(), "装备功能在通过{0}关后解锁", c->unlockEquipLevel)) return;
    open("UI_Pack");
}

void UI_Main::OpenSchool() {
    const auto c = config();
    if (c && RefusedWhileLocked(SchoolButton.get(), "门派功能在通过{0}关后解锁", c->unlockSchoolLevel))
        return;
    open("UI_SchoolMain");
}

void UI_Main::OpenAcupoint() {
    const auto c = config();
    if (c && RefusedWhileLocked(AcupointsButton.get(), "经脉功能在通过{0}关后解锁", c->unlockAcupointLevel))
        return;
    open("UI_Acupoints");
}

void UI_Main::OpenPlot() {
    const auto c = config();
    if (c && RefusedWhileLocked(MissionButton.get(), "剧情功能在通过{0}关后解锁", c->unlockPlotLevel)) return;
    GameManager* game = GameManager::Instance();
    const auto* player = game->GetPlayerData();
    // At a count of zero the click does nothing; UpdateTimeText shows the daily limit text in that
    // case.
    if (!player || player->storyShowCount == 0) return;
    // Less than half a second left counts as ready, the same threshold UpdateTimeText uses to swap
    // the countdown for the story count. Before that the click leads to the advert offer instead.
    if (game->GetStoryShowRestTime() < 0.5f)
        open("UI_Story");
    else
        UI_AdPop::Open(UI_AdPop::ADType::RESETSTORY);
}

void UI_Main::OpenChallenge() {
    const auto c = config();
    if (!c) return;
    const int L = levelReached();
    // The battle state is asked only once the level is reached, so a player below it gets the
    // unlock hint and not the one about the wrong moment.
    if (L < c->unlockChallengeLevel) {
        if (RefusedWhileLocked(ChallengeButton.get(), "挑战功能在通过{0}关后解锁", c->unlockChallengeLevel))
            return;
    } else if (!BattleManager::Instance()->isUnderGroupBattle()) {
        Utils::ShowSignPopups2(ExtensionLan::Lan("现在不能进入挑战模式"));
        return;
    }
    open("UI_ChallengeManager");
}

// ---------------------------------------------------------------------------------------------
// Buying

void UI_Main::BuySkill() {
    if (!ui_Shortage) return;
    // A full board is answered with its own hint before a slot is looked for; nothing is bought.
    if (ui_Shortage->isFull()) {
        ShowBuyEnoughHint();
        return;
    }
    const int slot = ui_Shortage->GetFirstEmptySlot();
    if (slot < 0) return;
    GameManager* game = GameManager::Instance();
    const auto c = config();
    // In show mode a group A tile is put straight on the board without going through the manager's
    // BuySkill, so the board has to be saved here as well.
    if (c && c->ShowMode) {
        if (SkillGroup* group = game->GetSkillGroup(SkillGroupData::GroupType::A))
            ui_Shortage->AddToShortage(slot, *group, 1);
        game->SaveShortageData(ui_Shortage->ToSaveData());
    } else {
        game->BuySkill(slot);
    }
    // The tile is read back from the slot after the purchase; if the slot holds none, there is
    // nothing to animate.
    if (UI_Skill* tile = ui_Shortage->SkillAt(slot)) tile->PlayShowAnima();
}

void UI_Main::ShowBuyHint() {
    flashHint(BuyHint.get(), buyHintShowTime);
}

void UI_Main::ShowBuyEnoughHint() {
    flashHint(BuyEnoughHint.get(), buyHintShowTime);
}

// ---------------------------------------------------------------------------------------------
// The auto-merge advert

void UI_Main::OnAutoMergeButton() {
    GameManager* game = GameManager::Instance();
    // While the boost has half a second or more left, the click is ignored and no advert is
    // requested.
    if (game->GetAutoMergeRestTime() >= 0.5f) return;
    // The advert ends later, when this screen may be gone, so the callback holds a reference it
    // can test rather than a bare this.
    const engine::Ref<UI_Main> self(this);
    UI_Tips::RequestRewardAdvert("AutoMerge", [self](bool /*finished*/, GDTAD::AdEnd end) {
        // A video that ended, watched or failed, grants the boost; one skipped or never shown does not.
        if (end != GDTAD::AdEnd::Finished && end != GDTAD::AdEnd::Failed) return;
        SoundMgr::Instance()->SetBgmMute(false);
        GameManager* manager = GameManager::Instance();
        manager->ResumeBattle();
        // Only the board's own merging depends on the screen; the manager is synced below even if
        // the screen no longer exists.
        if (UI_Main* main = self.get(); main && main->ui_Shortage) main->ui_Shortage->AutoMerge(true);
        manager->SyncAutoMerge();
    });
}

// ---------------------------------------------------------------------------------------------
// Banners

void UI_Main::ShowLevelFade(int levelId, std::function<void()> onFinish) {
    UI_FadeText* banner = LevelFade.get();
    // Without a banner the continuation runs at once, so whatever waits for the fade is not left
    // hanging.
    if (!banner) {
        if (onFinish) onFinish();
        return;
    }
    banner->SetText(TextFormat::Format(ExtensionLan::Lan("第{0}关"), levelId));
    banner->ShowAndAutoHide(0.5f, 1, std::move(onFinish));
}

// Chooses what follows the banner: a win with a next level moves on, a win without one is followed
// by nothing, and a defeat is counted and replays the last level.
void UI_Main::ShowResult(bool win, bool nextLevel) {
    std::function<void()> then;
    if (win) {
        if (nextLevel)
            then = [] {
                // This runs only after the banner has gone, by when the battle manager may no
                // longer exist; asking HasInstance first avoids using one that has ended.
                if (BattleManager::HasInstance()) BattleManager::Instance()->ChangeNextLevel();
            };
    } else {
        ++DeathCount;
        then = [] {
            if (BattleManager::HasInstance()) BattleManager::Instance()->RebattleLastLevel();
        };
    }
    // The step that follows must happen with or without a banner, otherwise a missing one would
    // stop the run of fights.
    if (UI_FadeText* banner = (win ? WinFade : LoseFade).get())
        banner->ShowAndAutoHide(0.5f, 1, then);
    else if (then)
        then();
    GDTAD::sendCounter(win, nextLevel ? 1 : 0);
    // Every third defeat since the start brings the offer, whatever wins lie between.
    if (DeathCount >= 3) {
        // Reset before the offer is scheduled: left at 3, the count would schedule it again on the
        // next result, even a win. With two defeats counted, a win leaves the count at 2 and the
        // next defeat brings it to 3 and back to 0.
        DeathCount = 0;
        TimerManager::Instance()->ApplyTimer(
            1, [] { open("UI_DeathPop"); }, true);
    }
}
