/*
 * Runs a visit to the story: OnView pauses the battle, loads the first story and picks the
 * cooldown page or the step page. On an unpaid step a choice first sends coins flying, and their
 * landing pays, saves and then shows the result; a step already paid goes straight to the result.
 * shown_ points into the loaded dictionary, so a flight holds the dictionary as well as the step.
 * The showing number lets a landing notice that the panel was opened again meanwhile, and the
 * recorded listeners let each page drop its own handlers.
 */
#include "features/story/UI_Story.h"

#include <algorithm>
#include <cmath>

#include "core/GDTAD.h"
#include "core/GameManager.h"
#include "core/save/PlayerSaveData.h"
#include "core/text/ExtensionLan.h"
#include "core/text/TextFormat.h"
#include "core/ui/PanelControls.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Registry.h"

REGISTER_COMPONENT(UI_Story)

namespace {

// The amount text of the coin reward: its first text, hidden ones included.
engine::Text* amountText(const engine::Ref<engine::SceneObject>& coin) {
    return coin ? coin->getComponentInChildren<engine::Text>(true) : nullptr;
}

}  // namespace

void UI_Story::OnView() {
    // Numbers this showing, so coins still in flight from an earlier one no longer change the
    // page.
    ++showing_;
    RevertStory = false;
    // Cleared before the dictionary is replaced: the old step may be freed along with it.
    shown_ = nullptr;
    RefreshCoin();
    // Without this, opening the panel again would stack handlers, and one click would run a choice
    // twice.
    DropAllListeners();
    const auto stories = StoryDictionary::LoadAll();
    StotyDictionary = stories.empty() ? nullptr : stories.front();
    UIBase::OnView();
    GameManager* game = GameManager::Instance();
    game->PauseBattle();
    // With 0.4 left the step page shows; with 12 left, the cooldown page.
    if (std::abs(game->GetStoryShowRestTime()) > CooldownTolerance)
        ShowCooldownPage();
    else
        ShowStepPage();
}

void UI_Story::OnDisview() {
    GameManager::Instance()->ResumeBattle();
    setShown(btnPlayA, false);
    setShown(btnPlayB, false);
    setShown(btnEnd, false);
    // Dropped before shown_ is cleared, since the choice handlers dereference it.
    DropAllListeners();
    setShown(MoneyPart, false);
    shown_ = nullptr;
    UIBase::OnDisview();
}

void UI_Story::ShowCooldownPage() {
    setShown(MoneyPart, false);
    setText(Title, ExtensionLan::Lan("冷却中"));
    setText(storyText, ExtensionLan::Lan("剧情功能冷却中, 观看广告可直接观看剧情"));
    setShown(btnEnd, false);
    setShown(btnPlayA, true);
    setShown(btnPlayB, true);
    SetLabel(btnPlayA.get(), ExtensionLan::Lan("取消"));
    SetLabel(btnPlayB.get(), ExtensionLan::Lan("去看广告"));
    SetChoicesUsable(true);
    Listen(btnPlayA.get(), [this] { UIMgr::Instance()->CloseUI(Identity, false); });
    Listen(btnPlayB.get(), [this] {
        GameManager* game = GameManager::Instance();
        // Reset before OnView, which asks for the remaining time again to pick the page.
        if (auto* player = game->GetPlayerData()) player->lastStoryShowTime = "0";
        // The story is granted before the advert plays, and the advert counts whatever its end.
        OnView();
        GDTAD::ADFinishCallBack() = [](bool, GDTAD::AdEnd) {};
        GDTAD::ShowReward("story");
        game->NotifyAdShow();
    });
}

// Needs a loaded dictionary; ShowStepPage tests for one before calling. Without player data the
// place is step 1 and nothing is stored.
int UI_Story::ReadPlace() {
    auto* player = GameManager::Instance()->GetPlayerData();
    if (!player) return 1;
    // 0 means no place is stored in the player data. The preference gives 1 when it is absent, and
    // deleting it leaves the player data as the one source.
    if (player->stepId == 0) {
        // A place kept by an older version of the game, read once.
        player->stepId = engine::Prefs::getInt(StoryStepPref, 1);
        engine::Prefs::deleteKey(StoryStepPref);
    }
    // In a story of 4 steps a stored 7 becomes 1. An empty story also ends at 1, and the caller
    // then finds no step and reports it.
    if (!StotyDictionary->Step(player->stepId)) {
        engine::Log::warning("The story place " + std::to_string(player->stepId) + " names no step of the " +
                             std::to_string(StotyDictionary->StepCount()) +
                             "; the story goes on from step 1");
        player->stepId = 1;
    }
    return player->stepId;
}

void UI_Story::ShowStepPage() {
    setText(storyText, "");
    const StoryDictionary::StoryData* step = StotyDictionary ? StotyDictionary->Step(ReadPlace()) : nullptr;
    if (!step) {
        engine::Log::error(std::string("No story to tell under ") + StoryDictionary::Folder);
        // OnView has already paused the battle, so the way out goes through OnDisview, which
        // resumes it.
        OnDisview();
        return;
    }
    shown_ = step;
    auto* player = GameManager::Instance()->GetPlayerData();
    const std::string key = StoryDictionary::RewardKey(StotyDictionary->StoryId, step->stepId);
    setShown(MoneyPart, true);
    engine::Text* amount = amountText(Reward_Coin);
    // True when this step's key is among the collected rewards. Choose and OnFinalStep read it
    // later to skip the flight and the payment, so a step met again after a rewind pays nothing.
    RevertStory = player && std::find(player->collectStoryReward.begin(), player->collectStoryReward.end(),
                                      key) != player->collectStoryReward.end();
    if (RevertStory) {
        if (amount) amount->gameObject().setActive(false);
        setShown(Reward_Get, true);
    } else {
        setShown(Reward_Get, false);
        if (amount) {
            amount->gameObject().setActive(true);
            amount->setText(TextFormat::Format("+ {0}", step->rewardNum));
        }
    }
    setText(Title, step->Title);
    setText(storyText, step->StoryText);
    SetChoicesUsable(true);
    // OnFinalStep disables this button for its flight, so a new page has to enable it again.
    if (engine::Button* end = btnEnd.get()) end->setInteractable(true);
    if (step->IsFinal()) {
        SetLabel(btnEnd.get(), ExtensionLan::Lan("剧情回溯"));
        setShown(btnPlayA, false);
        setShown(btnPlayB, false);
        setShown(btnEnd, true);
        Listen(btnEnd.get(), [this] { OnFinalStep(); });
    } else {
        setShown(btnPlayA, true);
        setShown(btnPlayB, true);
        setShown(btnEnd, false);
        // The handler reads shown_ at the click and passes a reference into the dictionary, not a
        // copy; Choose depends on that for the lifetime of its choice.
        Listen(btnPlayA.get(), [this] { Choose(shown_->SelA); });
        Listen(btnPlayB.get(), [this] { Choose(shown_->SelB); });
        SetLabel(btnPlayA.get(), step->SelA.btnText);
        SetLabel(btnPlayB.get(), step->SelB.btnText);
    }
    Listen(btnStruct.get(), [] { UIMgr::Instance()->OpenUI<UIBase>("UI_StoryStruct"); });
}

void UI_Story::Choose(const StoryDictionary::SelectBody& choice) {
    if (RevertStory) {
        OnSelect(choice);
        return;
    }
    // Blocks further clicks during the flight, each of which would start another payment.
    SetChoicesUsable(false);
    const engine::Ref<UI_Story> self(this);
    // The shared pointer keeps the dictionary alive until the landing. Both step and the choice
    // captured by reference lie inside it, so they stay valid even if the panel loads another
    // story or is destroyed.
    const std::shared_ptr<StoryDictionary> story = StotyDictionary;
    const StoryDictionary::StoryData* step = shown_;
    const int showing = showing_;
    FlyCoins([self, story, step, &choice, showing] {
        // Paid and saved before the panel is looked at, so closing it cannot cost the player the
        // reward.
        PayReward(*story, *step);
        GameManager::Instance()->Save();
        UI_Story* panel = self.get();
        // When the panel has gone or was opened again, only the page work is dropped. The place
        // then stays on this step, and a showing opened after the payment offers its choices again
        // without a second reward.
        if (!panel || panel->showing_ != showing) return;
        panel->OnSelect(choice);
        panel->RefreshCoin();
        panel->SetChoicesUsable(true);
    });
}

void UI_Story::OnSelect(const StoryDictionary::SelectBody& choice) {
    setShown(MoneyPart, false);
    auto* player = GameManager::Instance()->GetPlayerData();
    // A choice that leads on moves the place at once. An ending one leaves it until the button
    // below is clicked, which sets it back to step 1.
    if (player && !choice.storyEnd) player->stepId = choice.unLockId;
    SetLabel(btnEnd.get(), ExtensionLan::Lan(choice.storyEnd ? "回溯" : "了解"));
    setShown(btnPlayA, false);
    setShown(btnPlayB, false);
    setText(storyText, choice.storyResult);
    setShown(btnEnd, true);
    // Leaves the handler added below as the panel's only one on this button.
    DropListeners(btnEnd.get());
    // Copied, so the handler does not depend on the choice, which lives in a dictionary the panel
    // may replace.
    const bool ends = choice.storyEnd;
    Listen(btnEnd.get(), [this, ends] {
        GameManager* game = GameManager::Instance();
        if (ends && game->GetPlayerData()) game->GetPlayerData()->stepId = 1;
        UIMgr::Instance()->CloseUI(Identity, false);
        game->SyncStoryShow();
    });
}

void UI_Story::OnFinalStep() {
    GameManager* game = GameManager::Instance();
    // Already paid: the story goes back to step 1 and the panel closes with no flight.
    if (RevertStory) {
        if (game->GetPlayerData()) game->GetPlayerData()->stepId = 1;
        game->SyncStoryShow();
        UIMgr::Instance()->CloseUI(Identity, false);
        return;
    }
    if (engine::Button* end = btnEnd.get()) end->setInteractable(false);
    const engine::Ref<UI_Story> self(this);
    const std::shared_ptr<StoryDictionary> story = StotyDictionary;
    const StoryDictionary::StoryData* step = shown_;
    const int showing = showing_;
    FlyCoins([self, story, step, showing] {
        UI_Story* panel = self.get();
        // Decides only whether the panel is touched. The payment, the return to step 1 and
        // SyncStoryShow happen either way, so leaving during the flight still completes the visit.
        const bool current = panel && panel->showing_ == showing;
        if (current && panel->btnEnd) panel->btnEnd->setInteractable(true);
        PayReward(*story, *step);
        GameManager* gm = GameManager::Instance();
        gm->Save();
        if (current) panel->RefreshCoin();
        if (gm->GetPlayerData()) gm->GetPlayerData()->stepId = 1;
        gm->SyncStoryShow();
        if (current) UIMgr::Instance()->CloseUI(panel->Identity, false);
    });
}

void UI_Story::FlyCoins(std::function<void()> landed) {
    engine::SceneObject* start = Reward_Coin.get();
    engine::SceneObject* target = CoinNum ? &CoinNum->gameObject() : nullptr;
    // Without a reward object the coins start from the panel's own position; without a coin count
    // the target is null.
    const engine::Vec3 from = start ? start->transform().position() : transform().position();
    GameManager::Instance()->ShowCoinAddEffect(from, target, &gameObject(), std::move(landed), false,
                                               FlightIcons);
}

void UI_Story::PayReward(const StoryDictionary& story, const StoryDictionary::StoryData& step) {
    GameManager* game = GameManager::Instance();
    // The key is what marks the step as paid, so it is stored in the same call that gives the
    // coins. For story 2, step 3 it is "2_3".
    if (auto* player = game->GetPlayerData())
        player->collectStoryReward.push_back(StoryDictionary::RewardKey(story.StoryId, step.stepId));
    game->GainCoin(step.rewardNum);
}

void UI_Story::RefreshCoin() {
    const auto* player = GameManager::Instance()->GetPlayerData();
    if (CoinNum && player)
        CoinNum->setText(TextFormat::Format("{0}", static_cast<long long>(player->GetCoin())));
}

void UI_Story::SetChoicesUsable(bool usable) {
    if (engine::Button* a = btnPlayA.get()) a->setInteractable(usable);
    if (engine::Button* b = btnPlayB.get()) b->setInteractable(usable);
}

void UI_Story::SetLabel(engine::Button* button, const std::string& label) {
    if (!button) return;
    if (engine::Text* text = button->gameObject().getComponentInChildren<engine::Text>(true))
        text->setText(label);
}

// Adds a handler without replacing earlier ones, so a button whose meaning changes needs
// DropListeners first. The Ref check keeps handlers that capture this from running once the panel
// is gone.
void UI_Story::Listen(engine::Button* button, std::function<void()> handler) {
    if (!button) return;
    const engine::Ref<UI_Story> self(this);
    const engine::ListenerId id = button->onClick.addListener([self, handler = std::move(handler)] {
        if (self.get()) handler();
    });
    // The id is kept because removal goes by id, which leaves listeners added elsewhere on the
    // button in place.
    listeners_.emplace_back(button, id);
}

void UI_Story::DropListeners(engine::Button* button) {
    std::erase_if(listeners_, [button](const auto& entry) {
        // A null argument matches the entries whose button no longer exists; they are erased with
        // nothing to unsubscribe from.
        if (entry.first.get() != button) return false;
        if (button) button->onClick.removeListener(entry.second);
        return true;
    });
}

void UI_Story::DropAllListeners() {
    for (const auto& [button, id] : listeners_)
        if (engine::Button* b = button.get()) b->onClick.removeListener(id);
    listeners_.clear();
}
