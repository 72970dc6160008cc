// The reward box: every box-shaped reward reaches the player through it. The box drops in, opens card
// by card (a tap, or 1 s of game time, advances), lays every card out on a result page, offers more
// draws for a rewarded advert, and hands everything over when the player collects.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config/RewardData.h"
#include "core/ui/UIBase.h"
#include "engine/base/Reflect.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"

class AwardConfig;
class GameManager;

class UI_Reward : public UIBase {
public:
    // The record lives with the lottery that draws it, so the configuration needs no screen.
    using RewardData = ::RewardData;

    engine::Ref<engine::Image> BackGround;
    engine::Ref<engine::Image> BoxPart;
    engine::Ref<engine::SceneObject> AwardPart;
    engine::Ref<engine::Button> back;
    engine::Ref<engine::Button> WindowClick;
    engine::Ref<engine::SceneObject> ResultPage;
    engine::Ref<engine::GridLayoutGroup> RewardGroup;
    engine::Ref<engine::Button> btnGet;
    engine::Ref<engine::Button> btnGetOther;
    std::vector<RewardData> _rewardDatas;
    std::optional<RewardData> _dropData;
    float IntervalTime = 1;
    int showIndex = 0;
    std::function<void()> finishAction;
    engine::Ref<engine::ParticleSystem> baozha;
    engine::Ref<engine::ParticleSystem> daiji;
    std::shared_ptr<AwardConfig> _config;
    float OneUp = 0.15f;
    float OneDown = 0.1f;
    std::string openSound;
    std::string rewardTemplate;  // template path of a result card
    float templateScale = 1.3154762f;

    FIELDS(UIBase, BackGround, BoxPart, AwardPart, back, WindowClick, ResultPage, RewardGroup, btnGet,
           btnGetOther, IntervalTime, baozha, daiji, OneUp, OneDown, openSound, rewardTemplate, templateScale)

    void OnView() override;
    void OnDisview() override;
    // Draws the box of `config` on the opened panel and starts its ceremony; `onFinish` runs once the
    // rewards are taken (after the save, just before the panel closes), or at once without a config.
    void ShowReward(const std::shared_ptr<AwardConfig>& config, std::function<void()> onFinish);

    void onWindowClick();
    void onGet();
    // What a player's next tap moves the ceremony on with: the collect button on the result page, the
    // window while the landed box or a card waits; nothing while the box moves or is closed.
    engine::Button* NextTap() const;
    void onGetOther();

    // The grid's columns and cell width for `count` cards on a canvas `canvasWidth` wide.
    struct GridShape {
        int columns;
        float cellWidth;
    };
    static GridShape GridFor(int count, float canvasWidth);
    // Draws the entries of `config` in the order the box shows them: material, the guaranteed entry,
    // then the draws (or every row), sorted by skill place and group. `dropData` receives the
    // guaranteed entry.
    static std::vector<RewardData> DrawEntries(AwardConfig& config, std::optional<RewardData>* dropData);
    // Hands one entry over: material, fragments or pieces for the bag.
    static void Grant(const RewardData& entry, GameManager& game);

protected:
    void onStart() override;

private:
    void DoOneAnim();
    void ShowIndexAnim();
    void BoxAnimShow();
    engine::Routine SingleShow();
    void ShowResult();
    void caculateGroup(int count);
    void DropOtherData();
    void AddCard(const RewardData& entry, bool isOther);
    void SetTapOpen(bool open);
    void PlayOpenSound() const;
    void ShowEffect(const engine::Ref<engine::ParticleSystem>& effect, bool shown);

    // Taps, timers and tweens of an earlier opening act on nothing now.
    int opening_ = 0;
    engine::TweenHandle boxTween_;
};
