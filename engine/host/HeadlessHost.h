// The headless host: runs the world's frames with a fixed step and a simulated real clock, so that a
// run is reproducible for a given seed and script. Tests, benchmarks and the executable use it.
#pragma once

#include <functional>

#include "engine/scene/World.h"

namespace engine {

class HeadlessHost {
public:
    explicit HeadlessHost(World& world, double step = 1.0 / 60.0) : world_(world), step_(step) {}

    double step() const { return step_; }
    void setStep(double step) { step_ = step > 0 ? step : step_; }

    // Runs one frame; a hook set with onFrame runs before each (the simulated device clock follows it).
    void frame();
    void runFrames(int count);
    // Runs until `seconds` of game time have passed (or real time when the time scale stays 0), at most
    // `maxFrames` frames. Returns the frames run.
    int runSeconds(double seconds, int maxFrames = 1000000);
    // Runs until the condition holds (checked after each frame); false when maxFrames ran out first.
    bool runUntil(const std::function<bool()>& condition, int maxFrames = 100000);
    // Called before every frame with the real delta it will run.
    void onFrame(std::function<void(double)> hook) { hook_ = std::move(hook); }

    World& world() { return world_; }

private:
    World& world_;
    double step_;
    std::function<void(double)> hook_;
};

}  // namespace engine
