// The advert messenger, placed in the game scene and kept across scenes: it shows a rewarded video
// through the engine's advert service (IsNimboAds) or through the Android host's activity, and gives
// the request's handler its one answer.
#pragma once

#include <string>

#include "core/GDTAD.h"
#include "engine/base/Reflect.h"
#include "engine/platform/AdvertService.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Services.h"

namespace engine {
class AndroidActivity;
}

class NimboAdsMsg : public engine::Component {
public:
    static constexpr const char* Placement = "rewardedVideo";

    // The messenger of the game scene, or nothing.
    static NimboAdsMsg* ins() { return slot().live.get(); }

    std::string GameAdsId;  // the advert service's identifier; the setting WUXIA_ADVERT_GAME_ID when empty
    GDTAD::FinishHandler AdsAction;
    bool IsNimboAds = true;
    FIELDS(engine::Component, GameAdsId, IsNimboAds)

    void ShowRewardedAd(GDTAD::FinishHandler handler);
    // The Android host's answers, as messages to this object.
    void FinishedReward(const std::string& argument);
    void VoidFailed();
    // The engine's advert service's answer.
    void HandleShowResult(engine::AdvertResult result);

protected:
    void onCreate() override;
    void onStart() override;

private:
    struct Registered {
        engine::Ref<NimboAdsMsg> live;
    };
    static Registered& slot() { return engine::Services::current().slot<Registered>(); }
    // Gives the request in progress its answer (once) and plays the music again.
    void Answer(bool finished, GDTAD::AdEnd end);
    engine::AndroidActivity* activity() const;
};
