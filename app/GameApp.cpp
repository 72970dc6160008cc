#include "app/GameApp.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <limits>

#include "app/QuitSignals.h"
#include "app/Scenes.h"
#include "combat/battle/BattleManager.h"
#include "combat/trace/CombatTrace.h"
#include "core/GameManager.h"
#include "core/Utils.h"
#include "core/save/PlayerSaveData.h"
#include "core/save/SaveDataMgr.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/AppData.h"
#include "engine/platform/FolderCheck.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "engine/resources/Resources.h"

namespace fs = std::filesystem;

std::string defaultResourceFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path folder = exe.parent_path();
        for (const fs::path& candidate : {folder / WUXIA_INSTALLED_DATA, folder / "data"})
            if (fs::is_directory(candidate / "Config", ec)) return candidate.lexically_normal().string();
    }
#ifdef WUXIA_SOURCE_DATA
    return WUXIA_SOURCE_DATA;
#else
    return "data";
#endif
}

GameApp::GameApp(const AppOptions& options) : options_(options) {
    // The world first: it owns the services configured below.
    world_ = std::make_unique<engine::World>();
    engine::AppData::setRoot(options_.dataDir);
    // Under a file-size limit (ulimit -f) a write past it would end the process with SIGXFSZ and no word;
    // ignored, the write fails with EFBIG, which the folder check and the saves report.
    std::signal(SIGXFSZ, SIG_IGN);
    // Saves and preferences that could not be written would be lost without a word, so such a folder
    // is refused before anything reads or writes there.
    const fs::path dataFolder = engine::AppData::root();
    for (const fs::path& folder : {dataFolder, dataFolder / "Save"}) {
        if (const auto problem = engine::folderWriteProblem(folder)) {
            startRefusal_ = "The data folder \"" + folder.string() + "\" cannot be used: " + *problem;
            engine::Log::error(startRefusal_);
            world_.reset();  // a refused start has no world
            return;
        }
    }
    // A folder given on the command line is resolved once, so that every file named inside it is found
    // by the same absolute name wherever it is read.
    if (!options_.resources.empty()) {
        std::error_code ec;
        const fs::path resources = fs::absolute(options_.resources, ec).lexically_normal();
        if (ec || !fs::is_directory(resources, ec)) {
            startRefusal_ = "The resource folder \"" + options_.resources + "\" does not exist";
            engine::Log::error(startRefusal_);
            world_.reset();
            return;
        }
        engine::Resources::setRoot(resources);
    } else {
        engine::Resources::setRoot(defaultResourceFolder());
    }
    engine::Prefs::open(engine::AppData::path("prefs.json"));
    // Keys, identifiers and service addresses a deployment sets (the environment wins over the file).
    engine::Settings::loadFile(engine::AppData::path("settings.json"));
    if (options_.seed) engine::Random::setSeed(*options_.seed);
    registerGameScenes(*world_);
}

GameApp::~GameApp() {
    world_.reset();
}

void GameApp::start() {
    world_->loadScene(0);
}

void GameApp::quit() {
    if (quitTold_ || !world_) return;
    quitTold_ = true;
    world_->applicationQuit();
    // The game saved as it was told; the process may end only once that is on the disk.
    if (SaveDataMgr::HasInstance()) SaveDataMgr::Instance()->WaitForWrites();
}

int GameApp::runHeadless() {
    if (!options_.trace.empty() && !world_->system<CombatTrace>().writeTo(options_.trace)) {
        engine::Log::error("Cannot write the fight's trace to " + options_.trace);
        return kExitStartRefused;
    }
    engine::HeadlessHost host(*world_);
    // SIGINT and SIGTERM end the run as a phone's quit does, so the game saves.
    host.onFrame([this](double) {
        if (QuitSignals::received() && !world_->quitRequested()) {
            engine::Log::info("Quit signal received");
            world_->requestQuit();
        }
    });
    if (options_.frames > 0)
        host.runFrames(options_.frames);
    else
        host.runSeconds(options_.seconds, std::numeric_limits<int>::max());  // run all that was asked
    ReportProgress();
    quit();
    return exitStatus(0);
}

void GameApp::ReportProgress() const {
    if (!GameManager::HasInstance() || !BattleManager::HasInstance()) return;
    const GameManager::PlayerSaveData* player = GameManager::Instance()->GetPlayerData();
    if (!player) return;
    const BattleManager* battle = BattleManager::Instance();
    // Every level above the first was reached by winning the one before it.
    const int highestWon = std::max(player->maxPassedSceneLevel - 1, 0);
    // Time and money as the main screen writes them.
    engine::Log::info("After " + Utils::GetTimeString(static_cast<float>(world_->clock().time())) +
                      " of game time: level " + std::to_string(player->currentSceneLevel) +
                      ", highest level passed " + std::to_string(highestWon) + ", " +
                      std::to_string(battle->wins()) + " won, " + std::to_string(battle->defeats()) +
                      " lost, money " + Utils::GetNumberString(player->GetMoney(), "0.00"));
}

int GameApp::exitStatus(int hostStatus) const {
    if (!startRefusal_.empty() || (world_ && !world_->startFailure().empty())) return kExitStartRefused;
    return hostStatus;
}
