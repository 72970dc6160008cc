/*
 * Remembers when the player left and tells how long ago that was. Pausing and quitting both
 * overwrite one preference with StoredMoment text, and GetOfflineSeconds() reads it back on the
 * same clock.
 */
#include "core/TimeManager.h"

#include <cmath>

#include "core/StoredMoment.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Registry.h"
#include "engine/time/StableClock.h"

REGISTER_COMPONENT(TimeManager)

namespace {

std::string twoDigits(int v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

}  // namespace

void TimeManager::onCreate() {
    slot().live = this;
}

void TimeManager::Stamp() {
    engine::Prefs::setString(OfflineTimeKey, StoredMoment::Now());
}

// Resuming writes nothing, so the stamp of the departure can still be read after the return.
void TimeManager::onApplicationPause(bool paused) {
    if (paused) Stamp();
}

void TimeManager::onApplicationQuit() {
    Stamp();
}

int TimeManager::GetOfflineSeconds() const {
    const std::string stamp = engine::Prefs::getString(OfflineTimeKey);
    const auto left = StoredMoment::Parse(stamp);
    if (!left) return 0;
    return static_cast<int>(std::trunc(engine::StableClock::now().secondsSince(*left)));
}

// 3725 seconds give "01:02:05" by default, "02:05" with type 2 and "05" with type 1.
std::string TimeManager::FormatTime(int totalSeconds, int type) {
    const int hours = totalSeconds / 3600;
    const int minutes = totalSeconds % 3600 / 60;
    const int seconds = totalSeconds % 60;
    if (type == 2) return twoDigits(minutes) + ":" + twoDigits(seconds);
    if (type == 1) return twoDigits(seconds);
    return twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(seconds);
}
