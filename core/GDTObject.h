// The listener of an ad-mediation package's rewarded videos. No such package exists on this platform,
// so nothing connects it; its handlers are what a connected package would call.
#pragma once

#include <string>

#include "engine/base/Reflect.h"
#include "engine/scene/Component.h"

class GDTObject : public engine::Component {
public:
    std::string appid;
    std::string sceneId;
    bool isTestAd = false;
    FIELDS(engine::Component, appid, sceneId, isTestAd)

    void setUpAdListener();
    void onRewardLoaded();
    void onRewardExposed();
    void onAdClick();
    void onAdFinish(const std::string& completed);
    void onAdError(const std::string& message);

protected:
    void onCreate() override;
};
