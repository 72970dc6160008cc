// The advert offers of the main screen: the double-attack and double-income boosts and skipping the
// story's cooldown, each for one rewarded advert; every fifth advert of a kind pays coins. Made afresh
// for every opening (every close destroys it).
#pragma once

#include <functional>
#include <string>

#include "core/MainAdType.h"
#include "core/ui/UIBase.h"
#include "engine/base/Enum.h"
#include "engine/base/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class UI_AdPop : public UIBase {
public:
    using ADType = MainAdType;
    // Adverts of one kind in a cycle; the last of them pays the coins.
    static constexpr int CycleLength = 5;

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> time;
    engine::Ref<engine::Button> btnAd;
    engine::Ref<engine::Button> Back;
    ADType _adType = ADType::DOUBLEATTACK;
    engine::Ref<engine::RectTransform> CountBg;
    engine::Ref<engine::RectTransform> Count;
    engine::Ref<engine::RectTransform> CoinBox;
    engine::Ref<engine::Text> CoinNum;
    engine::Ref<engine::Text> CoinGetNum;
    engine::Ref<engine::Text> CoinGetNumDesc;

    FIELDS(UIBase, title, time, btnAd, Back, CountBg, Count, CoinBox, CoinNum, CoinGetNum, CoinGetNumDesc)

    // Opens the pop-up through the panel manager and fills it for the kind; a pop-up that cannot be
    // loaded is logged by the panel manager.
    static void Open(ADType type);

    void OnView() override;
    void OnDisview() override;
    void OpenPop(ADType type);
    // What one advert adds to the boost on offer.
    std::string getAddStr() const;
    void RefreshAdCount();
    void ShowAd();
    // Pays the coins of the cycle's last advert (`adCount` counts this one), then runs `finish`.
    void ShowAddCoinOrFinish(int adCount, std::function<void()> finish);

protected:
    void onCreate() override;

private:
    engine::Routine SecCount();
    float RestTime() const;
    void ShowTime();
    void ShowCoins();
    void OnAdvertWatched();
    void Close();

    engine::ListenerId backListener_;
    engine::ListenerId adListener_;
};
