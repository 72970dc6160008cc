#include "app/GameApp.h"

#include <unistd.h>

#include <filesystem>

#include "app/QuitSignals.h"
#include "app/Scenes.h"
#include "combat/trace/CombatTrace.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/AppData.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "engine/resources/Resources.h"

namespace fs = std::filesystem;

std::string defaultResourceFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path beside = exe.parent_path() / "data";
        if (fs::is_directory(beside, ec)) return beside.string();
    }
    return "data";
}

GameApp::GameApp(const AppOptions& options) : options_(options) {
    engine::Resources::setRoot(options_.resources.empty() ? defaultResourceFolder() : options_.resources);
    engine::AppData::setRoot(options_.dataDir);
    engine::Prefs::open(engine::AppData::path("prefs.json"));
    // Keys, identifiers and service addresses a deployment sets (the environment wins over the file).
    engine::Settings::loadFile(engine::AppData::path("settings.json"));
    if (options_.seed) engine::Random::setSeed(*options_.seed);
    world_ = std::make_unique<engine::World>();
    registerGameScenes(*world_);
}

GameApp::~GameApp() { world_.reset(); }

void GameApp::start() { world_->loadScene(0); }

void GameApp::quit() {
    if (quitTold_) return;
    quitTold_ = true;
    world_->applicationQuit();
}

int GameApp::runHeadless() {
    if (!options_.trace.empty() && !world_->system<CombatTrace>().writeTo(options_.trace)) {
        engine::Log::error("Cannot write the fight's trace to " + options_.trace);
        return 1;
    }
    engine::HeadlessHost host(*world_);
    // SIGINT and SIGTERM end the run as a phone's quit does, so the game saves.
    host.onFrame([this](double) {
        if (QuitSignals::received() && !world_->quitRequested()) {
            engine::Log::info("Quit signal received");
            world_->requestQuit();
        }
    });
    if (options_.frames > 0) host.runFrames(options_.frames);
    else host.runSeconds(options_.seconds);
    quit();
    return 0;
}
