// The whole game headless with a player at the story's opening level, and the story panel and tree as
// the player sees them: by object path, tapped with the pointer.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "core/DayRewardManager.h"
#include "core/StoredMoment.h"
#include "engine/TestEnv.h"
#include "engine/resources/Resources.h"
#include "engine/time/StableClock.h"
#include "features/story/StoryDictionary.h"
#include "features/story/UI_Story.h"
#include "features/story/UI_StoryStruct.h"
#include "screens/board/BoardGame.h"

class StoryGame {
public:
    static constexpr const char* kStoryButton = "UI/UI_Main/BottomButtons/MissionButton";
    static constexpr const char* kA = "UI/UI_Story/Card/btnPlayA";
    static constexpr const char* kB = "UI/UI_Story/Card/btnPlayB";
    static constexpr const char* kEnd = "UI/UI_Story/Card/btnEnd";
    static constexpr const char* kTree = "UI/UI_Story/Card/btnStruct";
    static constexpr const char* kBack = "UI/UI_StoryStruct/Frame/backButton";
    // Long enough for every coin of a flight to land.
    static constexpr double kFlight = 2.5;

    explicit StoryGame(const std::filesystem::path& dataDir) : dataDir_(dataDir) {}

    // `record` holds the player record's fields beyond the story's opening level.
    bool start(engine::Json record = engine::Json::object(), const std::string& resources = "") {
        game.reset();  // a game still running would save over the record
        if (!record.contains("maxPassedSceneLevel")) record["maxPassedSceneLevel"] = 20;
        if (!record.contains("currentSceneLevel")) record["currentSceneLevel"] = 20;
        BoardGame::writeRecord(dataDir_, record);
        game = std::make_unique<BoardGame>(dataDir_);
        game->resources = resources;
        if (!game->start()) return false;
        // The first network time of a new record brings the day's reset, which gives the day's showings
        // and ends a cooldown: a test sets those after the start.
        const bool reset = game->harness->host().runUntil(
            [] { return DayRewardManager::HasInstance() && DayRewardManager::Instance()->inited(); }, 600);
        game->harness->frames(2);
        return reset;
    }

    UI_Story* story() const { return shown<UI_Story>("UI_Story"); }
    UI_StoryStruct* tree() const { return shown<UI_StoryStruct>("UI_StoryStruct"); }
    GameManager::PlayerSaveData& player() const { return game->player(); }
    const StoryDictionary& shipped() const {
        return *engine::Resources::load<StoryDictionary>("Config/Story/Story_0");
    }

    bool click(const char* path) const { return game->input->click(path); }
    void seconds(double s) const { game->harness->seconds(s); }
    static std::string label(const engine::Ref<engine::Button>& button) {
        return button->gameObject().getComponentInChildren<engine::Text>(true)->text();
    }
    static bool shownObject(const engine::SceneObject* o) { return o && o->activeInHierarchy(); }
    bool collected(const std::string& key) const {
        const auto& keys = player().collectStoryReward;
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    }
    // A cooldown that began `ago` seconds before now.
    static std::string momentAgo(double ago) {
        return std::to_string(engine::StableClock::now().addSeconds(-ago).toBinary());
    }
    // Lets the next visit open at once, over the main screen (the fight's own pop-ups are put away).
    void readyForAVisit() const {
        player().lastStoryShowTime = "0";
        player().storyShowCount = 8;
        for (int i = 0; i < 5 && UIMgr::Instance()->TopUI.get() != game->main(); ++i) {
            if (UIBase* top = UIMgr::Instance()->TopUI.get()) UIMgr::Instance()->CloseUI(top->Identity);
            game->harness->frames(1);
        }
    }

    std::unique_ptr<BoardGame> game;

private:
    template <class T>
    T* shown(const char* name) const {
        auto* p = UIMgr::Instance()->FindUI<T>(name);
        return p && p->gameObject().activeSelf() ? p : nullptr;
    }
    std::filesystem::path dataDir_;
};
