// Auto-merge on the real main screen: which pair goes first, the flight and the merge, and a whole
// boost with the player dragging tiles about at the same time, over several seeds.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "core/config/GameConfigMgr.h"
#include "screens/board/BoardGame.h"
#include "screens/board/SkillTileText.h"

namespace {

using List = std::vector<std::string>;

class AutoMergeTest : public ::testing::Test {
protected:
    void start(List storage, float boostSeconds = 1800) {
        storage.resize(10, "Null");
        engine::Json record = engine::Json::object();
        record["playerSkills"] = storage;
        record["equipSkills"] = List(5, "Null");
        record["maxPassedSceneLevel"] = 30;
        record["shortageLevel"] = 5;
        game.reset();  // a game still running would save over the record
        BoardGame::writeRecord(folder.path(), record);
        game = std::make_unique<BoardGame>(folder.path());
        ASSERT_TRUE(game->start());
        GameConfigMgr::Instance()->gameConfig()->autoMergeDuration = boostSeconds;
        GameManager::Instance()->SyncAutoMerge();
        game->storage().AutoMerge(true);
    }

    // Σ 2^level over every tile on the board, read from the live maps.
    double mass() const {
        double sum = 0;
        for (const auto* tiles : {&game->storage().shortageSkills, &game->row().equipSkills})
            for (const auto& [slot, tile] : *tiles)
                if (tile) sum += std::ldexp(1.0, tile->Level);
        return sum;
    }
    // The same from the player record's two lists.
    double recordMass() const {
        double sum = 0;
        for (const auto* list : {&game->player().playerSkills, &game->player().equipSkills})
            for (const auto& text : *list)
                if (const auto tile = SkillTileText::Parse(text);
                    tile && tile->kind == SkillTileText::Kind::Tile)
                    sum += std::ldexp(1.0, tile->level);
        return sum;
    }
    // Every tile on the board once, and no tile alive outside it.
    void expectEveryTileOnce() const {
        std::set<const UI_Skill*> seen;
        for (const auto* tiles : {&game->storage().shortageSkills, &game->row().equipSkills})
            for (const auto& [slot, tile] : *tiles) {
                ASSERT_TRUE(tile) << "slot " << slot;
                EXPECT_TRUE(seen.insert(tile.get()).second) << "a tile in two slots";
            }
        int alive = 0;
        for (const UI_Skill* tile : game->main()->gameObject().getComponentsInChildren<UI_Skill>(true))
            alive += !tile->isDestroy();
        EXPECT_EQ(alive, static_cast<int>(seen.size()));
    }

    enginetest::TempFolder folder;
    std::unique_ptr<BoardGame> game;
};

TEST_F(AutoMergeTest, TheLastKeyMetGoesFirstAndTheLaterTileFliesOntoTheEarlier) {
    // The save list closes up on loading: C,2 in slots 4 and 5.
    start({"A,1", "A,1", "B,1", "B,1", "C,2", "Null", "C,2"});
    const auto at = [this](int slot) { return game->storage().ToSaveData()[static_cast<size_t>(slot)]; };
    ASSERT_TRUE(game->harness->host().runUntil([this] { return game->storage().isReserved(4); }, 60));
    // C2 was the last key met, so its pair flies first: slot 5 onto slot 4, which keep both meanwhile.
    const UI_Skill* flying = game->storage().SkillAt(5);
    ASSERT_NE(flying, nullptr);
    EXPECT_TRUE(flying->isFlying);
    EXPECT_TRUE(game->storage().isReserved(5));
    EXPECT_TRUE(GameManager::Instance()->inAutoMergingAnima);
    ASSERT_TRUE(game->harness->host().runUntil([&] { return at(4) == "C,3"; }, 120));
    EXPECT_EQ(at(2), "B,1");
    EXPECT_EQ(at(0), "A,1");
    // Then B, met after A: slot 3 onto slot 2.
    ASSERT_TRUE(game->harness->host().runUntil([&] { return at(2) == "B,2"; }, 240));
    EXPECT_EQ(at(0), "A,1");
    game->harness->seconds(3);
    EXPECT_EQ(game->storage().ToSaveData(),
              (List{"A,2", "Null", "B,2", "Null", "C,3", "Null", "Null", "Null", "Null", "Null"}));
    EXPECT_FALSE(GameManager::Instance()->inAutoMergingAnima);
}

TEST_F(AutoMergeTest, APausedFightHoldsItAndTheEndOfTheBoostSwitchesItOff) {
    start({"A,1", "A,1", "A,3", "A,3"}, 20);
    GameManager::Instance()->PauseBattle();
    UIMgr::Instance()->OpenUI<UIBase>("UI_TrashConfrim");  // a panel over the fight keeps it paused
    game->harness->seconds(3);
    EXPECT_EQ(game->storage().ToSaveData()[0], "A,1");
    UIMgr::Instance()->CloseUI("UI_TrashConfrim");
    game->harness->seconds(6);
    EXPECT_EQ(game->storage().ToSaveData()[0], "A,2");
    EXPECT_EQ(game->storage().ToSaveData()[2], "A,4");
    game->harness->deviceClock().advance(30);
    game->harness->frames(2);
    EXPECT_FALSE(game->storage().isAutoMerge);
}

TEST_F(AutoMergeTest, DropsOntoAPairInFlightAreRefused) {
    start({"B,1", "B,1", "C,1"});
    // A slow flight, so that the player has time to aim at its slots.
    for (const auto& [slot, tile] : game->storage().shortageSkills) tile->FlySpeed = 0.1f;
    ASSERT_TRUE(game->harness->host().runUntil([this] { return game->storage().isReserved(0); }, 60));
    // The pair's slots look empty while their tiles fly above the board.
    for (const int slot : {0, 1}) {
        ASSERT_TRUE(game->input->drag(BoardGame::storageSlot(2), BoardGame::storageSlot(slot), 2));
        ASSERT_TRUE(game->storage().isReserved(slot));
        EXPECT_EQ(game->storage().ToSaveData()[2], "C,1");
    }
    game->harness->seconds(15);
    EXPECT_EQ(game->storage().ToSaveData(),
              (List{"B,2", "Null", "C,1", "Null", "Null", "Null", "Null", "Null", "Null", "Null"}));
}

TEST_F(AutoMergeTest, AWholeBoostWithDragsKeepsEveryTileAndTheMassOfTheBoard) {
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 draw(seed);
        List storage;
        for (int i = 0; i < 10; ++i) {
            const char group = "ABC"[draw() % 3];
            storage.push_back(std::string(1, group) + "," + std::to_string(1 + draw() % 2));
        }
        start(storage, 30);
        const double before = mass();
        const auto slotPath = [&draw] {
            const bool row = draw() % 3 == 0;
            const int slot = static_cast<int>(draw() % (row ? 5 : 10));
            return row ? BoardGame::equipSlot(slot) : BoardGame::storageSlot(slot);
        };
        // The player drags for twenty seconds while the pairs fly.
        for (double t = 0; t < 20; t += 0.3) {
            game->drag(slotPath(), slotPath());
            game->harness->frames(static_cast<int>(draw() % 12));
            ASSERT_DOUBLE_EQ(mass(), before);
            ASSERT_DOUBLE_EQ(recordMass(), before);
            expectEveryTileOnce();
        }
        // Left alone before the boost ends, the grid merges every pair it has.
        game->harness->seconds(8);
        EXPECT_TRUE(game->storage().isAutoMerge);
        game->storage().CheckAutoMerge();
        EXPECT_TRUE(game->storage().autoMergeTasks.empty());
        EXPECT_DOUBLE_EQ(mass(), before);
        expectEveryTileOnce();
        game->harness->deviceClock().advance(10);
        game->harness->frames(2);
        EXPECT_FALSE(game->storage().isAutoMerge);
    }
}

TEST_F(AutoMergeTest, RaisingEveryTileDuringAFlightLosesNoTileAndMergingGoesOn) {
    start({"A,1", "A,1", "B,2", "B,2"});
    game->harness->frames(5);
    const double before = mass();
    ASSERT_TRUE(GameManager::Instance()->inAutoMergingAnima);
    // An inner-power raise reloads the grid under the pair in flight.
    game->main()->SyncAllSkillLevel(1);
    EXPECT_DOUBLE_EQ(mass(), before);
    EXPECT_FALSE(GameManager::Instance()->inAutoMergingAnima);
    game->harness->seconds(8);
    EXPECT_EQ(game->storage().ToSaveData()[0], "A,2");
    EXPECT_EQ(game->storage().ToSaveData()[2], "B,3");
    expectEveryTileOnce();
}

}  // namespace
