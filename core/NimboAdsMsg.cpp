/*
 * Carries one rewarded-video request from ShowRewardedAd to its handler. The request goes to the
 * advert service or to the Android activity, and the reply comes back through HandleShowResult or
 * through the two bound messages. These paths, and the cases where no video can be shown, all end
 * in Answer, which clears the stored handler, calls it and unmutes the music.
 */
#include "core/NimboAdsMsg.h"

#include "core/fx/SoundMgr.h"
#include "core/text/ExtensionLan.h"
#include "engine/base/Log.h"
#include "engine/platform/AdvertSystem.h"
#include "engine/platform/AndroidHost.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "screens/popups/UI_Tips.h"

REGISTER_COMPONENT(NimboAdsMsg)

void NimboAdsMsg::onCreate() {
    // The bound name has to stay the same as the one ShowRewardedAd hands to the activity.
    bindMethod("FinishedReward", [this](const std::string& argument) { FinishedReward(argument); });
    bindMethod("VoidFailed", [this](const std::string&) { VoidFailed(); });
}

void NimboAdsMsg::onStart() {
    slot().live = this;
    world().keepAcrossScenes(gameObject());
    if (IsNimboAds) {
        gameObject().setName("NimboADS");
        // The setting only fills an empty identifier, and must do so before initialize receives
        // it.
        if (GameAdsId.empty()) GameAdsId = engine::Settings::get(engine::AdvertService::GameIdSetting, "");
        world().system<engine::AdvertSystem>().service().initialize(GameAdsId, false);
    } else {
        engine::Log::info("初始化安卓");
    }
}

engine::AndroidActivity* NimboAdsMsg::activity() const {
    const auto* host = world().findSystem<engine::AndroidHost>();
    return host ? host->currentActivity() : nullptr;
}

// When no video can be shown, the handler is called before this method returns, so a caller must
// be ready for its answer at once.
void NimboAdsMsg::ShowRewardedAd(GDTAD::FinishHandler handler) {
    // A new request replaces one still waiting for its answer.
    AdsAction = std::move(handler);
    if (IsNimboAds) {
        engine::AdvertService& service = world().system<engine::AdvertSystem>().service();
        if (service.isReady(Placement)) {
            engine::Log::info("广告准备好");
            // The result may arrive after this component is gone; the reference then reads as null
            // and the result is dropped.
            const engine::Ref<NimboAdsMsg> self(this);
            service.show(Placement, [self](engine::AdvertResult result) {
                if (NimboAdsMsg* messenger = self.get()) messenger->HandleShowResult(result);
            });
            return;
        }
        engine::Log::info("广告没有准备好");
        UI_Tips::ShowTips(ExtensionLan::Lan("广告没有准备好"), 0, 1.5f, true);
        Answer(false, GDTAD::AdEnd::NotShown);
        return;
    }
    engine::AndroidActivity* jo = activity();
    if (!jo) {
        engine::Log::info("jo = null:错误");
        Answer(false, GDTAD::AdEnd::NotShown);
        return;
    }
    jo->call("PlayKeshVideo", "FinishedReward");
}

void NimboAdsMsg::FinishedReward(const std::string& /*argument*/) {
    Answer(true, GDTAD::AdEnd::Finished);
}

void NimboAdsMsg::VoidFailed() {
    Answer(false, GDTAD::AdEnd::Failed);
}

void NimboAdsMsg::HandleShowResult(engine::AdvertResult result) {
    switch (result) {
        case engine::AdvertResult::Failed:
            engine::Log::error("The ad failed to be shown.3");
            Answer(false, GDTAD::AdEnd::Failed);
            break;
        case engine::AdvertResult::Skipped:
            engine::Log::info("The ad was skipped before reaching the end.2");
            Answer(false, GDTAD::AdEnd::Skipped);
            break;
        case engine::AdvertResult::Finished:
            engine::Log::info("The ad was successfully shown.1");
            Answer(true, GDTAD::AdEnd::Finished);
            break;
    }
}

void NimboAdsMsg::Answer(bool finished, GDTAD::AdEnd end) {
    GDTAD::playing() = false;
    // One answer per request: an answer with no request waiting does nothing but unmute.
    GDTAD::FinishHandler handler = std::move(AdsAction);
    // Emptied before the handler runs, so a handler that asks for another video keeps its new
    // request instead of having it wiped afterwards.
    AdsAction = nullptr;
    if (handler) handler(finished, end);
    SoundMgr::Instance()->SetBgmMute(false);
}
