/*
 * Boots the game on a small hand-written record and drives GuideManager directly, checking which
 * tutorial may open, how progress moves on and when it reaches the disk. Story tutorials hang on
 * two values that must agree, the current level and curGuideState, while condition tutorials are
 * remembered by name in a separate save. Both kinds share the in-guide state, which blocks
 * condition tutorials and holds saving back. Assertions therefore look at the manager, the UI
 * stack and the saved text side by side.
 */
#include <gtest/gtest.h>

#include "app/SpineGame.h"
#include "combat/battle/BattleManager.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/AdditionSaveData.h"
#include "core/save/PlayerSaveData.h"
#include "engine/TestEnv.h"
#include "screens/main/UI_Main.h"
#include "tutorials/GuideManager.h"

namespace {

using Guide = GuideManager::GuideState;
using Condition = GuideManager::ConditionGuideState;

class GuideManagerTest : public ::testing::Test {
protected:
    // Writes the record before the game exists, since the boot reads it. The state is stored as
    // its enum number, so start(7, Guide::Guide4) saves level 7 and state 3. It returns void
    // because the ASSERT macros require that.
    void start(int level, Guide due) {
        std::filesystem::create_directories(folder / "Save");
        ASSERT_TRUE(engine::Files::writeText(
            folder / "Save" / "playerData.json",
            "0{\"opLoaded\":1,\"currentSceneLevel\":" + std::to_string(level) +
                ",\"curGuideState\":" + std::to_string(static_cast<int>(due)) + "}"));
        run = std::make_unique<SpineGame>(folder.path());
        ASSERT_TRUE(run->bootUntilTop<UI_Main>());
    }
    GuideManager& guide() { return *GuideManager::Instance(); }
    GameManager::PlayerSaveData& player() { return *run->game().GetPlayerData(); }
    std::string savedPlayer() const { return run->save("playerData.json"); }

    // Declared before run, so the game is destroyed first and its folder outlives it.
    enginetest::TempFolder folder;
    std::unique_ptr<SpineGame> run;
};

TEST_F(GuideManagerTest, TheStoryTutorialOfALevelOpensOnlyWhenItIsTheOneDue) {
    start(7, Guide::Guide4);
    EXPECT_TRUE(guide().CheckGuideState());
    EXPECT_TRUE(run->harness->log().contains("init guide state = Guide4"));
    EXPECT_EQ(run->top()->Identity, "UI_Guide4");

    // The level is still 7, so only the changed state can cause this refusal.
    guide().curGuideState = Guide::Guide3;
    EXPECT_FALSE(guide().CheckGuideState());
    for (const int level : {4, 5, 6, 8, 9, 13, 16, 18, 23}) {
        player().currentSceneLevel = level;
        guide().curGuideState = Guide::Guide1;
        EXPECT_FALSE(guide().CheckGuideState()) << level;
    }
}

TEST_F(GuideManagerTest, AStoryTutorialWhosePanelIsMissingIsNotTakenAsOpened) {
    start(1, Guide::Guide1);
    // The error is expected, so it is kept off the console; the harness's log capture still
    // receives it. Echo is a global setting and has to be switched back on for later tests.
    engine::Log::setEcho(false);
    EXPECT_FALSE(guide().CheckGuideState());
    EXPECT_TRUE(run->harness->log().contains(engine::LogLevel::Error, "Can't Find UI by Name = UI_Guide1"));
    engine::Log::setEcho(true);
}

TEST_F(GuideManagerTest, FinishingAStoryTutorialAdvancesAndSaves) {
    start(1, Guide::Guide1);
    guide().NextGuide(Guide::Guide1);
    EXPECT_EQ(guide().curGuideState, Guide::Guide2);
    EXPECT_NE(savedPlayer().find(R"("curGuideState":1)"), std::string::npos);
    // Guide12 is the last story tutorial: finishing it gives Max, saved as 11, and finishing it
    // again must not move the state past that.
    guide().curGuideState = Guide::Guide12;
    guide().NextGuide(Guide::Guide12);
    EXPECT_EQ(guide().curGuideState, Guide::Max);
    guide().NextGuide(Guide::Guide12);
    EXPECT_EQ(guide().curGuideState, Guide::Max);
    EXPECT_NE(savedPlayer().find(R"("curGuideState":11)"), std::string::npos);
}

TEST_F(GuideManagerTest, AConditionTutorialOpensOnceOverTheMainScreenOnly) {
    start(3, Guide::Max);
    EXPECT_FALSE(guide().isFinishConditionGuide(Condition::TrashCanGuide));

    guide().SetInGuide(true);
    guide().StartConditionGuide(Condition::TrashCanGuide);
    EXPECT_FALSE(run->ui().ContainUI("UI_TrashCanGuide"));
    guide().SetInGuide(false);

    // With the in-guide state cleared, the covering panel is the only thing left that can block
    // the tutorial.
    run->ui().OpenUI<UIBase>("UI_Cover");
    guide().StartConditionGuide(Condition::TrashCanGuide);
    EXPECT_FALSE(run->ui().ContainUI("UI_TrashCanGuide"));
    run->ui().CloseUI("UI_Cover");

    guide().StartConditionGuide(Condition::TrashCanGuide);
    EXPECT_EQ(run->top()->Identity, "UI_TrashCanGuide");
    run->ui().CloseUI("UI_TrashCanGuide", true);

    guide().FinishConditionGuide(Condition::TrashCanGuide);
    EXPECT_TRUE(guide().isFinishConditionGuide(Condition::TrashCanGuide));
    EXPECT_NE(run->save("additionData.json").find(R"("conditionGuideState":["TrashCanGuide"])"),
              std::string::npos);
    // The main screen is uncovered again and no tutorial is running, so only the finished record
    // can refuse this one.
    guide().StartConditionGuide(Condition::TrashCanGuide);
    EXPECT_FALSE(run->ui().ContainUI("UI_TrashCanGuide"));
}

TEST_F(GuideManagerTest, OverlappingTutorialsKeepSavingFrozenUntilTheLastOneCloses) {
    start(2, Guide::Guide2);
    guide().SetInGuide(true);  // a feature-opening tutorial
    guide().SetInGuide(true);  // a story tutorial over it
    // Moves the state from Guide2 (1) to Guide3 (2) in memory only; the file must not show 2 until
    // both SetInGuide(true) calls have been matched.
    guide().NextGuide(Guide::Guide2);
    guide().SetInGuide(false);  // the story tutorial closes first
    EXPECT_TRUE(guide().inGuide());
    EXPECT_EQ(savedPlayer().find(R"("curGuideState":2)"), std::string::npos);
    guide().StartConditionGuide(Condition::TrashCanGuide);
    EXPECT_FALSE(run->ui().ContainUI("UI_TrashCanGuide"));

    guide().SetInGuide(false);  // the last one: saving thaws and the story's progress is written
    EXPECT_FALSE(guide().inGuide());
    EXPECT_NE(savedPlayer().find(R"("curGuideState":2)"), std::string::npos);
    guide().SetInGuide(false);  // a stray close changes nothing
    EXPECT_FALSE(guide().inGuide());
    EXPECT_TRUE(run->game().CanSave());
}

}  // namespace
