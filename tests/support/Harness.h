// Boots the game headless for a test: a temporary data folder, the shipped resources, a fixed seed, a
// manual device clock that follows the frames, and a log capture.
#pragma once

#include <memory>

#include "app/GameApp.h"
#include "engine/TestEnv.h"
#include "engine/base/Log.h"
#include "engine/host/HeadlessHost.h"
#include "engine/time/ClockSource.h"

class GameHarness {
public:
    struct Options {
        std::uint64_t seed = 1;
        std::string resources;  // default: the source tree's data/
        std::string dataDir;    // default: a fresh temporary folder (kept for the harness's life)
        double step = 1.0 / 60.0;
    };
    GameHarness();
    explicit GameHarness(Options options);
    ~GameHarness();

    GameApp& app() { return *app_; }
    engine::World& world() { return app_->world(); }
    engine::HeadlessHost& host() { return *host_; }
    engine::ManualClockSource& deviceClock() { return *clock_; }
    engine::LogCapture& log() { return log_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Loads the splash scene and runs until the condition holds (or the frames run out).
    bool boot(const std::function<bool()>& until, int maxFrames = 600);
    void frames(int n) { host_->runFrames(n); }
    void seconds(double s) { host_->runSeconds(s); }

private:
    std::unique_ptr<enginetest::TempFolder> temp_;
    std::filesystem::path dataDir_;
    std::shared_ptr<engine::ManualClockSource> clock_;
    engine::LogCapture log_;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<engine::HeadlessHost> host_;
};
