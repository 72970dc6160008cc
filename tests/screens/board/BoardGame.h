// Runs the whole game headless on the shipped content and templates, with a player record written
// before the start, so that a test plays the merge board of the real main screen with the pointer.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "combat/battle/BattleManager.h"
#include "combat/fighter/CControler.h"
#include "core/DayRewardManager.h"
#include "core/GDTAD.h"
#include "core/GameManager.h"
#include "core/StoredMoment.h"
#include "core/save/PlayerSaveData.h"
#include "core/save/SaveDataMgr.h"
#include "core/ui/UIMgr.h"
#include "engine/TestEnv.h"
#include "engine/base/Json.h"
#include "engine/platform/Files.h"
#include "engine/resources/Resources.h"
#include "engine/ui/InputInjector.h"
#include "engine/ui/Text.h"
#include "screens/board/UI_Skill.h"
#include "screens/main/UI_Main.h"
#include "support/Harness.h"
#include "support/PastTutorials.h"

class BoardGame {
public:
    // `record` holds the player record's fields to set (the rest come from a new game).
    explicit BoardGame(const std::filesystem::path& dataDir) : dataDir_(dataDir) {}
    ~BoardGame() { stop(); }

    static void writeRecord(const std::filesystem::path& dataDir, engine::Json record) {
        record["opLoaded"] = 1;
        // A player past the story tutorials has also met the condition tutorials that have come due, unless
        // the test writes a second record of its own.
        const bool pastTutorials = !record.contains("curGuideState");
        if (pastTutorials) record["curGuideState"] = 11;
        // ... and holds at least the tile the first tutorial equips, at its lowest.
        if (pastTutorials && !record.contains("equipSkills"))
            record["equipSkills"] = {"A,1", "Null", "Null", "Null", "Null"};
        // Past the last sign-in day, so that the daily sign-in stays shut unless a test asks for it.
        if (!record.contains("getSignRewardDay")) record["getSignRewardDay"] = 1000;
        std::filesystem::create_directories(dataDir / "Save");
        engine::Files::writeText(dataDir / "Save" / "playerData.json", "0" + record.dump());
        const auto addition = dataDir / "Save" / "additionData.json";
        if (pastTutorials && !std::filesystem::exists(addition))
            engine::Files::writeText(
                addition, "0" + engine::Json{{"conditionGuideState", kConditionTutorialsPast}}.dump());
    }

    // Starts the game with a hero fighter for the board to teach, and waits for the main screen.
    bool start() {
        stop();
        // Each run has a world of its own, so the stores start afresh.
        GameHarness::Options options;
        options.dataDir = dataDir_.string();
        options.resources = resources;
        harness = std::make_unique<GameHarness>(options);
        const bool booted = harness->boot([this] {
            if (!GameManager::HasInstance() || !GameManager::Instance()->GetPlayerData()) return false;
            // The hero is there before the main screen starts, as in the fight.
            if (!BattleManager::Instance()->playerCtl) {
                auto& hero = harness->world().createObject("Hero");
                BattleManager::Instance()->playerCtl = hero.addComponent<CControler>();
            }
            // The main screen has started (a panel it opened at once, as the offline earnings, may cover it).
            return UIMgr::HasInstance() && main() && main()->ui_Shortage != nullptr;
        });
        input = std::make_unique<engine::InputInjector>(harness->host());
        return booted;
    }
    // Starts, waits for the time service's first answer (the day's reset) and closes what opened over
    // the main screen at once (the sign-in, the offline earnings), so that a panel test begins on it.
    bool startOnMainScreen() {
        if (!start()) return false;
        const bool answered = harness->host().runUntil(
            [] { return DayRewardManager::HasInstance() && DayRewardManager::Instance()->inited(); }, 600);
        harness->frames(2);
        for (int i = 0; i < 5 && UIMgr::Instance()->TopUI.get() != main(); ++i) {
            if (UIBase* top = UIMgr::Instance()->TopUI.get()) UIMgr::Instance()->CloseUI(top->Identity);
            harness->frames(1);
        }
        return answered;
    }
    void stop() {
        input.reset();
        harness.reset();
    }

    UI_Main* main() const { return UIMgr::Instance()->FindUI<UI_Main>("UI_Main"); }
    UI_Shortage& storage() const { return *main()->ui_Shortage; }
    UI_Equipement& row() const { return *main()->ui_Equipement; }
    GameManager::PlayerSaveData& player() const { return *GameManager::Instance()->GetPlayerData(); }
    CControler& hero() const { return *BattleManager::Instance()->playerCtl; }

    static std::string storageSlot(int i) { return "UI/UI_Main/BoardArea/Storage/" + std::to_string(i); }
    static std::string equipSlot(int i) { return "UI/UI_Main/BoardArea/EquipRow/" + std::to_string(i); }
    static constexpr const char* trashCan = "UI/UI_Main/BoardArea/TrashCan";

    bool drag(const std::string& from, const std::string& to) { return input->drag(from, to, 8); }

    // The save file's lists as the next start reads them.
    engine::Json savedRecord() const {
        if (SaveDataMgr::HasInstance()) SaveDataMgr::Instance()->WaitForWrites();
        const auto text = engine::Files::readText(dataDir_ / "Save" / "playerData.json").value_or("0{}");
        return engine::Json::parse(text.substr(1));
    }
    std::vector<std::string> savedList(const char* member) const {
        return savedRecord()[member].get<std::vector<std::string>>();
    }

    // The text of the last notice pop-up shown, empty when none is.
    std::string notice() const {
        std::string text;
        for (auto* t : harness->world().find("UI")->getComponentsInChildren<engine::Text>(true))
            if (t->gameObject().parent() && t->gameObject().parent()->name().starts_with("SignPopups"))
                text = t->text();
        return text;
    }
    // A stored moment `seconds` before now.
    static std::string ago(double seconds) {
        return std::to_string(StoredMoment::Parse(StoredMoment::Now())->addSeconds(-seconds).toBinary());
    }

    // The resource folder, when not the shipped data/.
    std::string resources;
    std::unique_ptr<GameHarness> harness;
    std::unique_ptr<engine::InputInjector> input;

private:
    std::filesystem::path dataDir_;
};
