// Start-up shared by the executable, the tests and the benchmarks: the world, the resource store, the
// application data folder, the random seed and the game's scenes.
#pragma once

#include <memory>

#include "app/AppOptions.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/World.h"

class GameApp {
public:
    explicit GameApp(const AppOptions& options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    engine::World& world() { return *world_; }
    const AppOptions& options() const { return options_; }

    // Loads the first scene (the splash).
    void start();
    // Runs the headless host for the configured seconds of game time, then quits as a phone would.
    int runHeadless();
    // Tells the game the application is ending (it saves), once, and waits until that save is written.
    void quit();

private:
    AppOptions options_;
    std::unique_ptr<engine::World> world_;
    bool quitTold_ = false;
};

// The folder of the running executable's resources: --resources, else data/ beside the executable,
// else data/ in the working folder.
std::string defaultResourceFolder();
