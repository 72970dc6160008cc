/*
 * Fills the advert offer for one kind of reward and turns a watched advert into that reward. Open
 * has the panel manager bring up the pop-up and then calls OpenPop, which fixes the kind that the
 * texts, the bar and the reward all depend on. A tap runs ShowAd; a finished advert reaches
 * OnAdvertWatched, which counts it, grants the reward, saves and hands the last step to
 * ShowAddCoinOrFinish. Adverts and coin flights can outlast the pop-up, so their callbacks hold an
 * engine::Ref and copied values and test the Ref before touching the panel.
 */
#include "screens/popups/UI_AdPop.h"

#include <cmath>

#include "core/GDTAD.h"
#include "core/GameManager.h"
#include "core/TimerManager.h"
#include "core/Utils.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/PlayerSaveData.h"
#include "core/text/ExtensionLan.h"
#include "core/text/TextFormat.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "screens/popups/UI_Tips.h"

REGISTER_COMPONENT(UI_AdPop)

namespace {

// The key under which OpenPop starts the countdown and OnDisview stops it.
constexpr const char* kSecCount = "SecCount";
// The coins are counted once they arrive; the pop-up goes a moment after.
constexpr float kAfterCoins = 0.2f;

// May be null, so each reader checks it; the shared pointer keeps the config alive while its
// fields are read.
std::shared_ptr<GameConfig> config() {
    return GameConfigMgr::Instance()->gameConfig();
}

// Without a config the result is 0: the labels then read 0 and a full cycle pays nothing.
int fiveAdCoins() {
    const auto c = config();
    return c ? c->FiveAdCoinNum : 0;
}

}  // namespace

void UI_AdPop::Open(ADType type) {
    if (UI_AdPop* pop = UIMgr::Instance()->OpenUI<UI_AdPop>("UI_AdPop")) pop->OpenPop(type);
}

void UI_AdPop::onCreate() {
    UIBase::onCreate();
    // Callers that name the kind as text.
    bindMethod("OpenPop", [this](const std::string& argument) {
        // Text that names no kind leaves the pop-up as it was.
        const auto type = engine::enumParse<ADType>(argument);
        if (!type) {
            engine::Log::error("UI_AdPop.OpenPop: \"" + argument + "\" is no advert offer");
            return;
        }
        OpenPop(*type);
    });
}

void UI_AdPop::OnView() {
    // Undone by ResumeBattle in OnDisview, so the two calls must stay paired.
    GameManager::Instance()->PauseBattle();
    UIBase::OnView();
    // The id doubles as a flag: if OnView ran twice without an OnDisview between, a second
    // listener would make one tap close twice.
    if (engine::Button* back = Back.get(); back && !backListener_)
        backListener_ = ListenClick(back, this, &UI_AdPop::Close);
    const int coins = fiveAdCoins();
    if (engine::Text* t = CoinGetNum.get())
        t->setText(TextFormat::Format(ExtensionLan::Lan("{0}元宝"), coins));
    if (engine::Text* t = CoinGetNumDesc.get())
        t->setText(TextFormat::Format(ExtensionLan::Lan("观看5次广告即可获得{0}元宝"), coins));
}

void UI_AdPop::OnDisview() {
    stopRoutine(kSecCount);
    UIBase::OnDisview();
    if (engine::Button* back = Back.get(); back && backListener_) back->onClick.removeListener(backListener_);
    if (engine::Button* ad = btnAd.get(); ad && adListener_) ad->onClick.removeListener(adListener_);
    // Cleared even when a button is gone, since an id left set would keep the next opening from
    // listening.
    backListener_ = {};
    adListener_ = {};
    GameManager::Instance()->ResumeBattle();
}

void UI_AdPop::OpenPop(ADType type) {
    // Set first, because ShowTime, getAddStr and RefreshAdCount below all read it.
    _adType = type;
    // Indexed by the enum's value, so the order must follow MainAdType and a new kind needs its
    // own title here.
    const char* titles[] = {"双倍战力", "双倍收益", "剧情"};
    if (engine::Text* t = title.get()) t->setText(ExtensionLan::Lan(titles[static_cast<int>(type)]));
    // Written once now, because SecCount waits a full second before its first update.
    ShowTime();
    if (engine::Text* t = btnAd ? btnAd->gameObject().getComponentInChildren<engine::Text>(true) : nullptr)
        t->setText(type == ADType::RESETSTORY ? ExtensionLan::Lan("跳过冷却") : getAddStr());
    ShowCoins();
    RefreshAdCount();
    // Ends the countdown of an earlier OpenPop, so that one runs at a time.
    stopRoutine(kSecCount);
    startRoutine(SecCount(), kSecCount);
    if (engine::Button* ad = btnAd.get(); ad && !adListener_)
        adListener_ = ListenClick(ad, this, &UI_AdPop::ShowAd);
}

// Asks the game manager anew at each call instead of counting down here, so a reward that changes
// the time shows at the next update.
float UI_AdPop::RestTime() const {
    const GameManager* game = GameManager::Instance();
    switch (_adType) {
        case ADType::DOUBLEATTACK:
            return game->GetDoubleAttackRestTime();
        case ADType::DOUBLEBOUNS:
            return game->GetDoubleBonusRestTime();
        case ADType::RESETSTORY:
            return game->GetStoryShowRestTime();
    }
    return 0;
}

void UI_AdPop::ShowTime() {
    if (engine::Text* t = time.get()) t->setText(Utils::GetTimeString(RestTime()));
}

void UI_AdPop::ShowCoins() {
    const auto* player = GameManager::Instance()->GetPlayerData();
    if (engine::Text* t = CoinNum.get())
        t->setText(TextFormat::Number(player ? player->GetCoin() : 0.0, "0"));
}

// Has no end of its own; it runs until stopped by its key.
engine::Routine UI_AdPop::SecCount() {
    for (;;) {
        co_await engine::WaitSeconds{1};
        ShowTime();
    }
}

// Uses the largest unit that divides the length evenly: 7200 s reads as 2 hours, 5400 s fails the
// hour test and reads as 90 minutes, and 90 s stays 90 seconds. The story offer and a missing
// config give an empty text.
std::string UI_AdPop::getAddStr() const {
    const auto c = config();
    if (!c || _adType == ADType::RESETSTORY) return {};
    const GameManager* game = GameManager::Instance();
    const bool attack = _adType == ADType::DOUBLEATTACK;
    // What the boost itself gains: the base length times the meridians' multiplier, in whole seconds.
    const float base = static_cast<float>(attack ? c->doubleAttackDuration : c->doubleMoneyDuration);
    // The fraction is dropped, not rounded: 100 s at a multiplier of 1.255 counts as 125 s.
    const long long d = static_cast<long long>(
        std::trunc(base * (attack ? game->GetAtkDurationMulti() : game->GetBonusDurationMulti())));
    if (d % 3600 == 0) return TextFormat::Format(ExtensionLan::Lan("+ {0}小时"), d / 3600);
    if (d % 60 != 0) return TextFormat::Format(ExtensionLan::Lan("+ {0}秒"), d);
    return TextFormat::Format(ExtensionLan::Lan("+ {0}分钟"), d / 60);
}

void UI_AdPop::RefreshAdCount() {
    engine::RectTransform* fill = Count.get();
    const engine::RectTransform* bar = CountBg.get();
    if (!fill || !bar) return;
    // The cast must come before the division, as whole numbers would give 0 until the cycle is
    // full. Two adverts on a bar 300 wide give 0.4 * 300 = 120; the height is kept.
    const float part = static_cast<float>(GameManager::Instance()->GetMainAdCount(_adType)) / CycleLength;
    fill->setSizeDelta({part * bar->width(), fill->sizeDelta().y});
}

void UI_AdPop::ShowAd() {
    engine::Button* ad = btnAd.get();
    // Turned off before the request, so that a second tap cannot ask for another advert while this
    // one is pending.
    if (ad) ad->setInteractable(false);
    const engine::Ref<UI_AdPop> self(this);
    const ADType type = _adType;
    const bool asked = UI_Tips::RequestRewardAdvert(std::string(engine::enumName(type)),
                                                    [self](bool finished, GDTAD::AdEnd) {
                                                        UI_AdPop* pop = self.get();
                                                        if (!pop) return;
                                                        // An advert broken off early earns nothing, but the
                                                        // button comes back for another try.
                                                        if (!finished) {
                                                            if (engine::Button* b = pop->btnAd.get())
                                                                b->setInteractable(true);
                                                            return;
                                                        }
                                                        pop->OnAdvertWatched();
                                                    });
    if (!asked && ad) ad->setInteractable(true);
}

void UI_AdPop::OnAdvertWatched() {
    GameManager* game = GameManager::Instance();
    auto* player = game->GetPlayerData();
    const auto c = config();
    if (!player || !c) return;
    // Must run before the bar and `count` are read, since both have to include this advert.
    game->SyncMainAdCount(_adType);
    RefreshAdCount();
    // Kept as a copy, because the finish may reset the counter before its later use.
    const int count = game->GetMainAdCount(_adType);
    switch (_adType) {
        case ADType::RESETSTORY:
            player->lastStoryShowTime = "0";
            break;
        case ADType::DOUBLEBOUNS:
            // Less than half a second left counts as run out: at 0.4 s the boost is started anew,
            // at 0.6 s the new length is added to the cached duration instead. The attack boost
            // follows the same rule.
            if (game->GetDoubleBonusRestTime() < 0.5f)
                game->SyncDoubleBonus();
            else
                player->cacheDoubleBonusDuration += c->doubleMoneyDuration;
            break;
        case ADType::DOUBLEATTACK:
            if (game->GetDoubleAttackRestTime() < 0.5f)
                game->SyncDoubleAttack();
            else
                player->cacheDoubleAttackDuration += c->doubleAttackDuration;
            break;
    }
    // Saved before the coin flight, so the reward does not depend on the animation reaching its
    // end.
    game->Save();
    ShowTime();

    const engine::Ref<UI_AdPop> self(this);
    const ADType type = _adType;
    ShowAddCoinOrFinish(count, [self, type, count] {
        // A finished cycle starts over even when the pop-up was closed meanwhile.
        if (count >= CycleLength) GameManager::Instance()->ResetMainAdCount(type);
        UI_AdPop* pop = self.get();
        // The story and the close belong to a pop-up still on screen; one hidden or destroyed
        // meanwhile stops here, after the counter was handled.
        if (!pop || !pop->gameObject().activeSelf()) return;
        if (type == ADType::RESETSTORY) UIMgr::Instance()->OpenUI<UIBase>("UI_Story");
        pop->Close();
    });
}

void UI_AdPop::ShowAddCoinOrFinish(int adCount, std::function<void()> finish) {
    // With a count of 3, `finish` runs inside this call; with 5 it waits for the coins to arrive
    // and then 0.2 s more. A count above 5 pays no coins, yet the finish still resets it.
    if (adCount != CycleLength) {
        finish();
        return;
    }
    const engine::Ref<UI_AdPop> self(this);
    // The coins are paid when they arrive, also when the pop-up was closed during the flight.
    auto arrive = [self, finish = std::move(finish)] {
        GameManager* game = GameManager::Instance();
        game->GainCoin(fiveAdCoins());
        if (UI_AdPop* pop = self.get()) pop->ShowCoins();
        TimerManager::Instance()->ApplyTimer(
            kAfterCoins,
            [finish] {
                // The save follows `finish`, so that the reset counter is in place when the game
                // is written.
                finish();
                GameManager::Instance()->Save();
            },
            false);
    };
    // Missing parts do not stop the payment: without CoinNum the effect gets no target, and
    // without CoinBox it starts from the panel itself.
    engine::SceneObject* target = CoinNum ? &CoinNum->gameObject() : nullptr;
    const engine::Vec3 start = CoinBox ? CoinBox->transform().position() : transform().position();
    GameManager::Instance()->ShowCoinAddEffect(start, target, UIMgr::Instance()->UIRoot.get(),
                                               std::move(arrive), false, 10);
}

void UI_AdPop::Close() {
    // The true destroys the panel, which is why the callbacks above may find their Ref empty.
    UIMgr::Instance()->CloseUI(Identity, true);
}
