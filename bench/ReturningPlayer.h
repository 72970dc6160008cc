// A returning player's data folder and the options that start the shipped game headless on it, shared by
// the start-up and frame benchmarks.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "combat/battle/BattleManager.h"
#include "core/save/SaveDataMgr.h"
#include "core/ui/UIMgr.h"
#include "engine/base/Json.h"
#include "engine/host/HeadlessHost.h"
#include "engine/platform/Files.h"
#include "engine/resources/Resources.h"
#include "screens/main/UI_Main.h"
#include "tests/support/PastTutorials.h"

namespace bench {

namespace fs = std::filesystem;

inline const std::string kResources = std::string(WUXIA_SOURCE_DIR) + "/data";

// A data folder holding a returning player at stage `level` past the tutorials (the story ones, its
// first tile equipped, and those the features and the board's state open), who has seen the opening,
// left no moment behind (no offline earnings) and taken the last sign-in day: the main screen comes up
// at once with nothing over it.
inline fs::path returningPlayerFolder(const fs::path& base = fs::temp_directory_path(), int level = 12) {
    const fs::path folder = base / ("wuxia-bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "Save");
    const std::string reached = std::to_string(level);
    engine::Files::writeText(
        folder / "Save" / "playerData.json",
        R"(0{"opLoaded":1,"curGuideState":11,"getSignRewardDay":1000,"currentSceneLevel":)" + reached +
            R"(,"maxPassedSceneLevel":)" + reached +
            R"(,"equipSkills":["A,1","Null","Null","Null","Null"]})");
    engine::Files::writeText(folder / "Save" / "additionData.json",
                             "0" + engine::Json{{"conditionGuideState", kConditionTutorialsPast}}.dump());
    return folder;
}

inline bool mainScreenShown() {
    return UIMgr::HasInstance() && dynamic_cast<UI_Main*>(UIMgr::Instance()->TopUI.get()) != nullptr;
}

// The main screen on top and its fight not held: no panel or tutorial covers it, so its frames are the
// frames a player watching it has.
inline bool mainScreenUncovered() {
    return mainScreenShown() && BattleManager::HasInstance() && !BattleManager::Instance()->isPauseBattle();
}

inline AppOptions optionsFor(const fs::path& folder) {
    AppOptions options;
    options.headless = true;
    options.seed = 1;
    options.dataDir = folder.string();
    options.resources = kResources;
    return options;
}

// The game started headless on a data folder as a fresh process would be, run until the main screen
// shows (`shown` says whether it did).
struct StartedGame {
    explicit StartedGame(const fs::path& folder) : app(optionsFor(folder)), host(app.world()) {
        app.start();
        shown = host.runUntil(mainScreenShown, 600);
    }
    GameApp app;
    engine::HeadlessHost host;
    bool shown = false;
};

}  // namespace bench
