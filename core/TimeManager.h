// Stamps the moment the application was left (paused or quit) in the preferences under "offlineTime",
// on the clock that ignores device-clock changes. Placed in the game scene.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Services.h"

class TimeManager : public engine::Component {
public:
    static constexpr const char* OfflineTimeKey = "offlineTime";

    static TimeManager* Instance() { return slot().live.get(); }

    // Whole seconds since the stamp (0 without one, or with one that does not read as a time).
    int GetOfflineSeconds() const;
    // type 2: "mm:ss"; type 1: "ss"; any other: "hh:mm:ss".
    static std::string FormatTime(int totalSeconds, int type);

protected:
    void onCreate() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;

private:
    void Stamp();
    struct Registered {
        engine::Ref<TimeManager> live;
    };
    static Registered& slot() { return engine::Services::current().slot<Registered>(); }
};
