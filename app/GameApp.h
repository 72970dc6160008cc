// Start-up shared by the executable, the tests and the benchmarks: the world, the resource store, the
// application data folder, the random seed and the game's scenes.
#pragma once

#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "engine/host/HeadlessHost.h"
#include "engine/scene/World.h"

class GameApp {
public:
    // Refuses a data folder that cannot be used or a resource folder that does not exist (see
    // startRefusal()); then nothing else is set up.
    explicit GameApp(const AppOptions& options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // Why the game refuses to start (the data folder cannot be created or written), or empty; the
    // world exists only when this is empty.
    const std::string& startRefusal() const { return startRefusal_; }
    engine::World& world() { return *world_; }
    const AppOptions& options() const { return options_; }

    // Loads the first scene (the splash).
    void start();
    // Runs the headless host for the configured seconds of game time, then quits as a phone would.
    int runHeadless();
    // Tells the game the application is ending (it saves), once, and waits until that save is written.
    void quit();
    // The exit status for the end of a run: kExitStartRefused, after logging the reason, when the
    // game could not start; else `hostStatus`.
    int exitStatus(int hostStatus) const;
    // The headless run's closing line: the stage level reached, the battles won and lost, the money.
    void ReportProgress() const;

private:
    AppOptions options_;
    std::unique_ptr<engine::World> world_;
    bool quitTold_ = false;
    std::string startRefusal_;
};

// The game's own resources when no --resources is given: those installed beside the executable's
// folder (../share/wuxia-merge), else a data/ folder beside it, else the source tree's data/ the
// executable was built from.
std::string defaultResourceFolder();
