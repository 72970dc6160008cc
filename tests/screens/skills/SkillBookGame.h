// The skill panels played from the real main screen with the pointer, on the shipped content: a player
// record with chosen stars, fragments and levels written before the start.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/trace/CombatTrace.h"
#include "core/config/GameConfig.h"
#include "core/config/GameConfigMgr.h"
#include "engine/TestEnv.h"
#include "engine/base/Json.h"
#include "screens/board/BoardGame.h"
#include "screens/skills/UI_OpSkill.h"
#include "screens/skills/UI_Quality.h"
#include "screens/skills/UI_SkillDetail.h"
#include "screens/skills/UI_Skills.h"
#include "skills/SkillGroup.h"

class SkillBookGame : public ::testing::Test {
protected:
    using Type = SkillGroupData::GroupType;
    // Stars and fragments of one group's four skills, and its selected skill.
    struct Group {
        std::array<int, 4> stars{0, 0, 0, 0};
        std::array<int, 4> mats{0, 0, 0, 0};
        int selected = 0;
    };

    // A record at stage level 20 with the groups given (A: its first skill at star 1 when not given).
    void start(std::array<Group, 3> groups, engine::Json extra = engine::Json::object()) {
        engine::Json record = std::move(extra);
        record["maxPassedSceneLevel"] = 20;
        if (!record.contains("currentSceneLevel")) record["currentSceneLevel"] = 4;
        record["shortageLevel"] = record.value("shortageLevel", 5);
        engine::Json list = engine::Json::array();
        for (int g = 0; g < 3; ++g) {
            engine::Json group = engine::Json::object();
            group["groupIndex"] = groups[g].selected;
            group["groupType"] = g;
            group["skillStarLevel"] = std::vector<int>(groups[g].stars.begin(), groups[g].stars.end());
            group["skillStarMats"] = std::vector<int>(groups[g].mats.begin(), groups[g].mats.end());
            group["skillMaxLevel"] = std::vector<int>(4, 0);
            list.push_back(group);
        }
        record["playerSkillGroups"] = list;
        game.reset();  // a game still running would save over the record
        BoardGame::writeRecord(folder.path(), record);
        game = std::make_unique<BoardGame>(folder.path());
        ASSERT_TRUE(game->start());
        settleOnMain();
    }
    static std::array<Group, 3> plain() {
        std::array<Group, 3> groups;
        groups[0].stars = {1, 0, 0, 0};
        return groups;
    }
    // Whatever the start opened over the main screen (the offline earnings) is closed.
    void settleOnMain() {
        game->harness->frames(2);
        for (const char* name : {"UI_OffLine", "UI_NewSkill"})
            if (UIMgr::Instance()->FindUI<UIBase>(name)) UIMgr::Instance()->CloseUI(name);
        game->harness->frames(2);
    }

    bool click(const std::string& path) {
        const bool done = game->input->click(path);
        game->harness->frames(2);
        return done;
    }
    // The book from the main screen's skill button.
    UI_Skills* openBook() {
        EXPECT_TRUE(click("UI/UI_Main/BottomButtons/SkillButton"));
        return shown<UI_Skills>("UI_Skills");
    }
    template <class T>
    static T* shown(const char* name) {
        T* panel = UIMgr::Instance()->FindUI<T>(name);
        return panel && panel->gameObject().activeSelf() ? panel : nullptr;
    }
    static std::string top() {
        const UIBase* panel = UIMgr::Instance()->TopUI.get();
        return panel ? panel->Identity : std::string();
    }
    static std::string cellPath(Type type, int i) {
        return "UI/UI_Skills/Card/Row" + std::string(engine::enumName(type)) + "/Cell" + std::to_string(i);
    }
    static UI_OpSkill& cell(Type type, int i) {
        UI_Skills* book = UIMgr::Instance()->FindUI<UI_Skills>("UI_Skills");
        const auto& cells = type == Type::A   ? book->AopSkill
                            : type == Type::B ? book->BopSkill
                                              : book->CopSkill;
        return *cells.at(static_cast<size_t>(i));
    }
    static SkillGroup& group(Type type) { return *GameManager::Instance()->GetSkillGroup(type); }
    static const SkillGroupData::SingleSkillData& row(Type type, int i, int star) {
        return *group(type).GetSingleSkillData(i, star);
    }
    static bool active(const engine::Component* c) { return c && c->gameObject().activeSelf(); }
    static bool active(const engine::SceneObject* o) { return o && o->activeSelf(); }
    static std::string text(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }
    static float fill(const engine::Ref<engine::Image>& i) { return i ? i->fillAmount() : -1; }
    GameManager::PlayerSaveData& player() const { return game->player(); }
    bool paused() const { return BattleManager::Instance()->isPauseBattle(); }

    enginetest::TempFolder folder;
    std::unique_ptr<BoardGame> game;
};
