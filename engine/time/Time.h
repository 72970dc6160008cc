// The frame clock: game time (scaled, frozen at time scale 0), unscaled time, real time since start-up
// and the fixed step. Game code reads it through the static accessors, which read the current world's.
#pragma once

#include <cstdint>

namespace engine {

class FrameClock {
public:
    // Advances one frame by `realDelta` seconds of real time.
    void advance(double realDelta);

    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const { return realtime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float step) { fixedDeltaTime_ = step > 0 ? step : fixedDeltaTime_; }
    // The longest game delta of one frame, so that a stall does not jump the fight.
    float maximumDeltaTime() const { return maximumDeltaTime_; }
    void setMaximumDeltaTime(float v) { maximumDeltaTime_ = v > 0 ? v : maximumDeltaTime_; }
    int64_t frameCount() const { return frameCount_; }

    void setInFixedStep(bool inFixed) { inFixedStep_ = inFixed; }

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double realtime_ = 0;
    float timeScale_ = 1;
    float fixedDeltaTime_ = 0.02f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

// Static access for game code; reads the current world's clock.
struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static double realtimeSinceStartup();
    static float timeScale();
    static void setTimeScale(float scale);
    static float fixedDeltaTime();
    static int64_t frameCount();
};

}  // namespace engine
