/*
 * Moves a FrameClock on by one frame and forwards the static accessors to the clock of the current
 * world.
 */
#include "engine/time/Time.h"

#include <algorithm>

#include "engine/scene/World.h"

namespace engine {

void FrameClock::advance(double realDelta) {
    // Written as a negated test so that NaN becomes 0 along with negative deltas.
    if (!(realDelta > 0)) realDelta = 0;
    realtime_ += realDelta;
    unscaledDeltaTime_ = static_cast<float>(realDelta);
    unscaledTime_ += realDelta;
    // The cap comes before the scale: at the default cap and scale 2, a 3 second stall adds 2/3
    // second of game time, while unscaled time gets all 3.
    const float capped = std::min(static_cast<float>(realDelta), maximumDeltaTime_);
    deltaTime_ = capped * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
}

float Time::deltaTime() {
    return World::current().clock().deltaTime();
}
float Time::unscaledDeltaTime() {
    return World::current().clock().unscaledDeltaTime();
}
double Time::time() {
    return World::current().clock().time();
}
double Time::unscaledTime() {
    return World::current().clock().unscaledTime();
}
double Time::realtimeSinceStartup() {
    return World::current().clock().realtimeSinceStartup();
}
float Time::timeScale() {
    return World::current().clock().timeScale();
}
void Time::setTimeScale(float scale) {
    World::current().clock().setTimeScale(scale);
}
float Time::fixedDeltaTime() {
    return World::current().clock().fixedDeltaTime();
}
int64_t Time::frameCount() {
    return World::current().clock().frameCount();
}

}  // namespace engine
