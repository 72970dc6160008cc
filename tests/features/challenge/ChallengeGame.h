// The whole game headless on the shipped content with the challenge open (stage level 50 by default), a
// player whose skill stars and challenge progress are written before the start, and the challenge panels
// pressed and dragged through the pointer as a player does.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/config/GameConfigMgr.h"
#include "core/save/AdditionSaveData.h"
#include "features/challenge/UI_ChallengeLose.h"
#include "features/challenge/UI_ChallengeManager.h"
#include "features/challenge/UI_ChallengeMode.h"
#include "features/challenge/UI_ChallengeWin.h"
#include "screens/board/BoardGame.h"
#include "screens/popups/UI_Tips.h"
#include "support/PastTutorials.h"

class ChallengeGame : public ::testing::Test {
protected:
    using Stars = std::array<std::array<int, 4>, 3>;  // groups A, B, C

    // A player who has unlocked only A1 (star 3), A2 (star 1) and C3 (star 2).
    static Stars someSkills() { return {{{3, 1, 0, 0}, {0, 0, 0, 0}, {0, 0, 2, 0}}}; }

    void start(int level = 50, std::vector<int> progress = {}, Stars stars = someSkills(),
               std::vector<std::string> bag = {}) {
        game.reset();  // a game still running would save over the records
        engine::Json record = engine::Json::object();
        record["maxPassedSceneLevel"] = level;
        record["currentSceneLevel"] = level;
        record["saveMoney"] = "1000";
        engine::Json groups = engine::Json::array();
        for (int g = 0; g < 3; ++g) {
            engine::Json group = engine::Json::object();
            group["groupIndex"] = 0;
            group["groupType"] = g;
            group["skillStarLevel"] = std::vector<int>(stars[g].begin(), stars[g].end());
            group["skillStarMats"] = std::vector<int>(4, 0);
            group["skillMaxLevel"] = std::vector<int>(4, 0);
            groups.push_back(group);
        }
        record["playerSkillGroups"] = groups;
        BoardGame::writeRecord(folder.path(), record);
        engine::Json addition = engine::Json::object();
        // A player past the condition tutorials, the challenge's opening one included.
        addition["conditionGuideState"] = kConditionTutorialsPast;
        addition["challengeResult"] = progress;
        addition["shortageEquipments"] = bag;
        engine::Files::writeText(folder.path() / "Save" / "additionData.json", "0" + addition.dump());
        restart();
    }
    // A new run on the saves as they are, on the main screen past the stage caption into the stage fight.
    void restart() {
        if (!game) game = std::make_unique<BoardGame>(folder.path());
        ASSERT_TRUE(game->startOnMainScreen());
        game->harness->seconds(3);
    }

    void openChallenge() {
        ASSERT_TRUE(BattleManager::Instance()->isUnderGroupBattle());
        press("UI_Main/BottomButtons/ChallengeButton");
        ASSERT_NE(maps(), nullptr);
    }
    // Opens the map panel, then the next stage of the chosen map.
    void enterStage(int stage) {
        openChallenge();
        press(stageButton(stage));
        ASSERT_NE(fight(), nullptr);
    }
    void press(const std::string& path) {
        ASSERT_TRUE(game->input->click("UI/" + path)) << path;
        game->harness->frames(1);
    }
    bool drag(const std::string& from, const std::string& to) {
        const bool done = game->input->drag("UI/" + from, "UI/" + to, 8);
        game->harness->frames(1);
        return done;
    }

    template <class T>
    static T* shown(const char* name) {
        auto* p = UIMgr::Instance()->FindUI<T>(name);
        return p && p->gameObject().activeSelf() ? p : nullptr;
    }
    UI_ChallengeManager* maps() const { return shown<UI_ChallengeManager>("UI_ChallengeManager"); }
    UI_ChallengeMode* fight() const { return shown<UI_ChallengeMode>("UI_ChallengeMode"); }
    UI_ChallengeWin* winPanel() const { return shown<UI_ChallengeWin>("UI_ChallengeWin"); }
    UI_ChallengeLose* losePanel() const { return shown<UI_ChallengeLose>("UI_ChallengeLose"); }

    static std::string stageButton(int stage) {
        return "UI_ChallengeManager/Frame/ChallengeGroup/" +
               (stage > 5 ? std::string("Box") : "Stage" + std::to_string(stage));
    }
    static std::string mapItem(int map) {
        return "UI_ChallengeManager/Frame/MapList/MapGroup/Map_" + std::to_string(map);
    }
    static std::string gridSlot(int i) { return "UI_ChallengeMode/Board/Storage/" + std::to_string(i); }
    static std::string rowSlot(int i) { return "UI_ChallengeMode/Board/EquipRow/" + std::to_string(i); }
    static constexpr const char* battleButton = "UI_ChallengeMode/Board/BtnBattle";
    static constexpr const char* backButton = "UI_ChallengeMode/Board/BtnBack";

    // What a stage button shows: its won mark, and whether the marker sits on it.
    bool wonMark(int stage) const {
        const engine::SceneObject* b = game->harness->world().find("UI/" + stageButton(stage));
        return b && b->find("Win")->activeSelf() && !b->find("Lock")->activeSelf();
    }
    engine::SceneObject* marker() const { return &maps()->PointIndex->gameObject(); }
    std::string markerOn() const {
        const engine::SceneObject* mark = marker();
        return mark->activeSelf() && mark->parent() ? mark->parent()->name() : "";
    }

    GameManager::AdditionSaveData& addition() const { return *GameManager::Instance()->GetAdditionData(); }
    std::vector<int> progress() const { return addition().challengeResult; }
    engine::Json savedAddition() const {
        if (SaveDataMgr::HasInstance()) SaveDataMgr::Instance()->WaitForWrites();
        const auto text =
            engine::Files::readText(folder.path() / "Save" / "additionData.json").value_or("0{}");
        return engine::Json::parse(text.substr(1));
    }
    const ChallengeData& map(int i) const {
        return GameConfigMgr::Instance()->ChallengeDatas.at(static_cast<size_t>(i));
    }

    // A tile's skill as group letter and number ("C3").
    static std::string skillOf(const UI_Skill* t) {
        return t ? std::string(engine::enumName(t->groupType)) + std::to_string(t->groupIndex + 1) : "";
    }
    // The skills of the tiles in the grid's or the row's slots, "" for an empty slot.
    std::vector<std::string> tiles(bool row) const {
        std::vector<std::string> names;
        if (row)
            for (int i = 0; i < fight()->ui_Equipement->SlotCount; ++i)
                names.push_back(skillOf(fight()->ui_Equipement->SkillAt(i)));
        else
            for (int i = 0; i < fight()->ui_Shortage->SlotCount; ++i)
                names.push_back(skillOf(fight()->ui_Shortage->SkillAt(i)));
        return names;
    }
    ChalllengeMapItem& item(int m) const {
        return *maps()->MapGroup->gameObject().child(m)->getComponent<ChalllengeMapItem>();
    }
    // The hero's slot map as the fight plays it: slot → group letter and level.
    std::map<int, std::string> heroRow() const {
        std::map<int, std::string> row;
        for (const auto& [slot, group] : game->hero().playerEquipGroup)
            row[slot] = std::string(engine::enumName(SkillGroupData::GroupType(group.group()->groupType))) +
                        std::to_string(group.groupLv());
        return row;
    }
    std::string toast() const { return UI_Tips::Instance() ? UI_Tips::Instance()->hint->text() : ""; }
    int logged(std::string_view fragment) const { return game->harness->log().count(fragment); }

    enginetest::TempFolder folder;
    std::unique_ptr<BoardGame> game;
};
