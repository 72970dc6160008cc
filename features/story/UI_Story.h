// The story panel: one step of the tale at a time with its two choices, the once-per-step coin reward,
// the result and the continue button; each finished visit uses one of the day's showings and starts the
// cooldown. During the cooldown the panel shows a page that skips it for a rewarded advert.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/ui/UIBase.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "features/story/StoryDictionary.h"

class UI_Story : public UIBase {
public:
    // Cooldown left below this shows the step page.
    static constexpr float CooldownTolerance = 0.5f;
    static constexpr const char* StoryStepPref = "StoryStep";
    static constexpr int FlightIcons = 10;

    engine::Ref<engine::Text> Title;
    engine::Ref<engine::Text> storyText;
    engine::Ref<engine::SceneObject> MoneyPart;
    engine::Ref<engine::SceneObject> Reward_Get;
    engine::Ref<engine::SceneObject> Reward_Coin;
    engine::Ref<engine::Text> CoinNum;
    engine::Ref<engine::Button> btnPlayA;
    engine::Ref<engine::Button> btnPlayB;
    engine::Ref<engine::Button> btnEnd;
    engine::Ref<engine::Button> btnStruct;

    FIELDS(UIBase, Title, storyText, MoneyPart, Reward_Get, Reward_Coin, CoinNum, btnPlayA, btnPlayB, btnEnd,
           btnStruct)

    void OnView() override;
    void OnDisview() override;

    // The step on the page, or none (cooldown page, no story).
    const StoryDictionary::StoryData* ShownStep() const { return shown_; }
    // The story shown, or none.
    const StoryDictionary* Story() const { return StotyDictionary.get(); }

private:
    void ShowCooldownPage();
    void ShowStepPage();
    // The place in the story, read as step 1 when it names no step.
    int ReadPlace();
    void Choose(const StoryDictionary::SelectBody& choice);
    void OnSelect(const StoryDictionary::SelectBody& choice);
    void OnFinalStep();
    // The coins fly from the reward to the coin count; `landed` runs when the last has arrived.
    void FlyCoins(std::function<void()> landed);
    // Adds the step's key to the collected rewards and pays its coins.
    static void PayReward(const StoryDictionary& story, const StoryDictionary::StoryData& step);
    void RefreshCoin();
    void SetChoicesUsable(bool usable);
    void SetLabel(engine::Button* button, const std::string& label);
    void Listen(engine::Button* button, std::function<void()> handler);
    void DropListeners(engine::Button* button);
    void DropAllListeners();

    std::shared_ptr<StoryDictionary> StotyDictionary;
    bool RevertStory = false;
    const StoryDictionary::StoryData* shown_ = nullptr;
    // A flight's landing belongs to the showing it started in.
    int showing_ = 0;
    // The panel's own click listeners (the press feedback of the panel base stays).
    std::vector<std::pair<engine::Ref<engine::Button>, engine::ListenerId>> listeners_;
};
