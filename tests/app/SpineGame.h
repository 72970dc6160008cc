// Runs the whole game headless on the small configuration of tests/fixtures/spine (or another fixture
// folder beside it), with its data folder kept across runs so that a second run reads what the first
// one wrote.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/GDTAD.h"
#include "core/GameManager.h"
#include "core/save/SaveDataMgr.h"
#include "core/ui/UIMgr.h"
#include "engine/platform/Files.h"
#include "engine/resources/Resources.h"
#include "support/Harness.h"

class SpineGame {
public:
    explicit SpineGame(const std::filesystem::path& dataDir, const std::string& fixture = "spine") {
        // Each run has a world of its own, so the stores start afresh.
        GameHarness::Options options;
        options.resources = std::string(WUXIA_SOURCE_DIR) + "/tests/fixtures/" + fixture;
        options.dataDir = dataDir.string();
        harness = std::make_unique<GameHarness>(options);
    }
    ~SpineGame() { harness.reset(); }

    // Boots until the game manager holds its records.
    bool boot() {
        return harness->boot(
            [] { return GameManager::HasInstance() && GameManager::Instance()->GetPlayerData(); });
    }
    // Boots until a panel is the top panel.
    template <class T>
    bool bootUntilTop() {
        return harness->boot(isTop<T>);
    }
    // After the boot: runs until a panel is the top panel.
    template <class T>
    bool runUntilTop(int maxFrames = 600) {
        return harness->host().runUntil(isTop<T>, maxFrames);
    }

    GameManager& game() { return *GameManager::Instance(); }
    UIMgr& ui() { return *UIMgr::Instance(); }
    UIBase* top() { return ui().TopUI.get(); }

    // The file once the saves queued so far are written.
    std::string save(const std::string& name) const {
        if (SaveDataMgr::HasInstance()) SaveDataMgr::Instance()->WaitForWrites();
        return engine::Files::readText(harness->dataDir() / "Save" / name).value_or("<none>");
    }

    std::unique_ptr<GameHarness> harness;

private:
    template <class T>
    static bool isTop() {
        return UIMgr::HasInstance() && dynamic_cast<T*>(UIMgr::Instance()->TopUI.get());
    }
};

inline std::string golden(const std::string& name) {
    return engine::Files::readText(std::filesystem::path(WUXIA_SOURCE_DIR) / "tests/golden" / name)
        .value_or("<none>");
}
