// The merge-board tutorials of stages 1, 2, 3 and 7 played by the pointer on the shipped content: what
// they hand out, the one drag each step allows, the fight they hold back, and the saves they keep back.
#include <gtest/gtest.h>

#include "core/save/PlayerSaveData.h"
#include "tutorials/GuideGame.h"
#include "tutorials/guides/BoardGuides.h"

namespace {

using Guide = GuideManager::GuideState;

class BoardGuidesTest : public ::testing::Test {
protected:
    void newGame() {
        game.reset();
        GuideGame::writeNewGame(folder.path());
        begin();
    }
    void begin() {
        game = std::make_unique<GuideGame>(folder.path());
        ASSERT_TRUE(game->start());
    }
    // A tile's text in the storage or the row ("A,3"), "Null" for none.
    std::string storageTile(int slot) const {
        return game->storage().ToSaveData()[static_cast<size_t>(slot)];
    }
    std::string rowTile(int slot) const { return game->row().ToSaveData()[static_cast<size_t>(slot)]; }
    double money() const { return game->player().GetMoney(); }
    std::string buy(const std::string& guide) { return "UI/" + guide + "/buyButton"; }

    // Drags that the step does not allow leave the board as it was.
    void expectRefused(const std::vector<std::pair<std::string, std::string>>& drags) {
        const auto storage = game->storage().ToSaveData();
        const auto row = game->row().ToSaveData();
        for (const auto& [from, to] : drags) {
            game->drag(from, to);
            game->harness->frames(30);
            EXPECT_EQ(game->storage().ToSaveData(), storage) << from << " -> " << to;
            EXPECT_EQ(game->row().ToSaveData(), row) << from << " -> " << to;
        }
    }
    // The four purchases and three merges of stages 1 and 2, each refused drag tried on the way.
    void buyFourAndMerge(const std::string& guide) {
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(game->tap(buy(guide)));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(storageTile(i), "A,1") << i;
        expectRefused({{S(0), S(2)},
                       {S(0), S(4)},
                       {S(0), E(0)},
                       {S(1), S(0)},
                       {S(0), "UI/UI_Main/BottomButtons/MissionButton"}});
        ASSERT_TRUE(game->drag(S(0), S(1)));
        game->harness->frames(75);
        EXPECT_EQ(storageTile(1), "A,2");
        expectRefused({{S(1), S(3)}, {S(2), S(0)}, {S(3), S(2)}});
        ASSERT_TRUE(game->drag(S(2), S(3)));
        game->harness->frames(75);
        expectRefused({{S(3), S(1)}, {S(1), S(2)}});
        ASSERT_TRUE(game->drag(S(1), S(3)));
        game->harness->frames(75);
        EXPECT_EQ(storageTile(3), "A,3");
    }
    static std::string S(int i) { return GuideGame::storageSlot(i); }
    static std::string E(int i) { return GuideGame::equipSlot(i); }

    enginetest::TempFolder folder;
    std::unique_ptr<GuideGame> game;
};

TEST_F(BoardGuidesTest, TheFirstStageLeadsANewPlayerThroughBuyingMergingAndEquipping) {
    newGame();
    ASSERT_EQ(game->topName(), "UI_Guide1");
    EXPECT_EQ(rowTile(0), "Null");
    game->harness->frames(2);
    // The finger stands below the tutorial's buy button, which lies over the main screen's.
    auto* guide = dynamic_cast<GuidePanel*>(game->top());
    ASSERT_NE(guide, nullptr);
    const auto finger = engine::InputInjector::screenPointOf(guide->Thumb->gameObject());
    const auto button = game->input->screenPointOf(buy("UI_Guide1"));
    const auto real = game->input->screenPointOf("UI/UI_Main/BoardArea/BuySkillButton");
    ASSERT_TRUE(button && real);
    EXPECT_NEAR(finger.x, button->x, 2);
    EXPECT_LT(finger.y, button->y);
    EXPECT_GT(finger.y, button->y - 150);
    EXPECT_NEAR(button->x, real->x, 1);
    EXPECT_NEAR(button->y, real->y, 1);
    // The fight waits for the tutorial, and a tap away from the finger does nothing.
    game->harness->seconds(5);
    EXPECT_FALSE(game->fighting());
    game->tap("UI/UI_Main/BottomButtons/MissionButton");
    game->tap("UI/UI_Main/LevelBar");
    EXPECT_EQ(game->topName(), "UI_Guide1");
    EXPECT_EQ(money(), 100);

    buyFourAndMerge("UI_Guide1");
    EXPECT_EQ(money(), 60);
    // The buy button has done its part.
    EXPECT_FALSE(game->tap(buy("UI_Guide1")));
    // Nothing of it is saved yet.
    EXPECT_EQ(game->savedList("playerSkills")[0], "Null");
    EXPECT_EQ(game->savedRecord()["saveMoney"], "100");

    ASSERT_TRUE(game->drag(S(3), E(0)));
    game->harness->frames(2);
    EXPECT_EQ(rowTile(0), "A,3");
    EXPECT_EQ(game->topName(), "UI_Main");
    EXPECT_EQ(game->guides().curGuideState, Guide::Guide2);
    EXPECT_FALSE(game->guides().inGuide());
    EXPECT_EQ(game->savedList("equipSkills")[0], "A,3");
    EXPECT_EQ(game->savedRecord()["saveMoney"], "60");
    EXPECT_EQ(game->savedRecord()["curGuideState"], 1);
    // The board is whole again, and the stage's fight begins after its banner.
    for (int i = 0; i < game->storage().SlotCount; ++i)
        EXPECT_EQ(game->storage().shortageSlots[static_cast<size_t>(i)]->gameObject().tag(), "ShortageSlot")
            << i;
    EXPECT_EQ(game->row().equipSlots[0]->gameObject().tag(), "EqupeSlot");
    game->harness->seconds(2.5);
    EXPECT_TRUE(game->fighting());
}

TEST_F(BoardGuidesTest, AGameEndedDuringTheTutorialStartsItAgainFromBefore) {
    newGame();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(game->tap(buy("UI_Guide1")));
    // A pause of the application saves nothing either.
    game->harness->world().applicationPause(true);
    game->harness->world().applicationPause(false);
    EXPECT_EQ(game->savedList("playerSkills")[0], "Null");
    game.reset();
    begin();
    EXPECT_EQ(game->topName(), "UI_Guide1");
    EXPECT_EQ(storageTile(0), "Null");
    EXPECT_EQ(money(), 100);
}

TEST_F(BoardGuidesTest, StagesTwoAndThreeBuildOnTheFirst) {
    newGame();
    buyFourAndMerge("UI_Guide1");
    ASSERT_TRUE(game->drag(S(3), E(0)));
    // The level-3 tile wins the first stage; the second opens its tutorial before its fight.
    ASSERT_TRUE(game->untilTop("UI_Guide2"));
    EXPECT_EQ(game->player().currentSceneLevel, 2);
    EXPECT_FALSE(game->fighting());
    const double before = money();
    buyFourAndMerge("UI_Guide2");
    EXPECT_EQ(money(), before - 40);
    // The equipped tile takes part only in the last drag.
    ASSERT_TRUE(game->drag(S(3), E(0)));
    game->harness->frames(75);
    EXPECT_EQ(rowTile(0), "A,4");
    EXPECT_EQ(game->guides().curGuideState, Guide::Guide3);

    ASSERT_TRUE(game->untilTop("UI_Guide3"));
    EXPECT_EQ(game->storage().SlotCount, 10);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(game->tap(buy("UI_Guide3")));
    expectRefused({{S(1), E(1)}, {S(0), S(1)}, {S(0), E(0)}, {E(0), E(1)}});
    ASSERT_TRUE(game->drag(S(0), E(1)));
    game->harness->frames(2);
    EXPECT_EQ(game->topName(), "UI_Main");
    EXPECT_EQ(rowTile(1), "A,1");
    EXPECT_EQ(storageTile(0), "Null");
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(storageTile(i), "A,1") << i;
    EXPECT_EQ(game->guides().curGuideState, Guide::Guide4);
}

TEST_F(BoardGuidesTest, AStageThreeBoardThatCannotHoldTenTilesStillEnds) {
    // A tile of the second group already in storage: nine purchases fill the grid, and the drag begins.
    BoardGame::writeRecord(
        folder.path(),
        {{"currentSceneLevel", 3},
         {"maxPassedSceneLevel", 3},
         {"curGuideState", 2},
         {"equipSkills", {"A,4", "Null", "Null", "Null", "Null"}},
         {"shortageLevel", 5},
         {"playerSkills", {"B,1", "Null", "Null", "Null", "Null", "Null", "Null", "Null", "Null", "Null"}}});
    begin();
    ASSERT_EQ(game->topName(), "UI_Guide3");
    int taps = 0;
    while (game->tap(buy("UI_Guide3")) && taps < 20) ++taps;
    EXPECT_EQ(taps, 9);
    // Slot 0 holds no tile of the tutorial: there is no drag to show, and the tutorial ends.
    game->harness->frames(2);
    EXPECT_EQ(game->topName(), "UI_Main");
    EXPECT_EQ(game->guides().curGuideState, Guide::Guide4);
    EXPECT_TRUE(game->harness->log().contains(engine::LogLevel::Warning, "passed over"));
}

TEST_F(BoardGuidesTest, StageSevenGivesATileOfTheSecondGroupMakingRoomFromTheLastTile) {
    struct Case {
        const char* name;
        std::vector<std::string> storage;
        int slot;  // where the new tile lands
    };
    std::vector<std::string> full(10, "A,1");
    std::vector<std::string> boxLast = full;
    boxLast[9] = "SmallBox";
    const Case cases[] = {
        {"room", {"A,2", "Null"}, 1},
        {"full", full, 9},
        {"a box in the last slot", boxLast, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.reset();
        std::vector<std::string> storage = c.storage;
        storage.resize(10, "Null");
        BoardGame::writeRecord(folder.path(), {{"currentSceneLevel", 7},
                                               {"maxPassedSceneLevel", 7},
                                               {"curGuideState", 3},
                                               {"equipSkills", {"A,4", "A,3", "A,2", "Null", "Null"}},
                                               {"shortageLevel", 5},
                                               {"playerSkills", storage}});
        begin();
        ASSERT_EQ(game->topName(), "UI_Guide4");
        game->harness->frames(2);
        EXPECT_FALSE(game->fighting());
        ASSERT_TRUE(game->tap("UI/UI_Guide4/" + std::string("BuySkillButton")));
        EXPECT_EQ(storageTile(c.slot), "B,1");
        if (c.storage.size() == 10 && c.storage[9] == "SmallBox") {
            EXPECT_EQ(storageTile(9), "SmallBox");
        }
        EXPECT_EQ(game->topName(), "UI_Main");
        EXPECT_EQ(game->guides().curGuideState, Guide::Guide6);
        game->harness->seconds(2.5);
        EXPECT_TRUE(game->fighting());
    }
}

TEST_F(BoardGuidesTest, ARecordBegunWithoutTheTutorialsGetsNoLaterOne) {
    // The chain is strict: the first tutorial never ran, so stage 7's does not open either.
    BoardGame::writeRecord(folder.path(),
                           {{"currentSceneLevel", 7}, {"maxPassedSceneLevel", 7}, {"curGuideState", 0}});
    begin();
    EXPECT_EQ(game->topName(), "UI_Main");
    game->harness->seconds(2.5);
    EXPECT_TRUE(game->fighting());
}

}  // namespace
