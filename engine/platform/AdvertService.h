// A rewarded-video advert service: initialised with the game's identifier (a setting, never a constant),
// asked whether a placement is ready, and asked to show it. The result comes on the main thread in a
// later frame, never inside show().
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Reflect.h"

namespace engine {

class World;

NAMED_ENUM(AdvertResult, int, Failed, Skipped, Finished)

class AdvertService {
public:
    using ResultHandler = std::function<void(AdvertResult)>;

    // The setting that holds the service's game identifier.
    static constexpr const char* GameIdSetting = "WUXIA_ADVERT_GAME_ID";

    virtual ~AdvertService() = default;

    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isInitialized() const = 0;
    virtual bool isReady(std::string_view placement) const = 0;
    // The handler is called at most once, in a later frame.
    virtual void show(const std::string& placement, ResultHandler onResult) = 0;
    // An advert is on the screen.
    virtual bool isShowing() const = 0;

    // Once a frame, from the world's input step.
    virtual void update(World& world) = 0;
};

}  // namespace engine
