/*
 * Plays the merge board of the real game with pointer drags and checks where tiles, money and the
 * hero's skills end up. Each test writes a player record through start, drags between slots by
 * scene path and closes with expectBoard, which compares the live board with the save file and
 * then restarts the game from that file. Tile pointers fetched before that restart belong to the
 * stopped run. Merging and recycling are animated, so those tests advance game time before they
 * check the final board.
 */
#include <gtest/gtest.h>

#include "BoardGame.h"
#include "core/config/BuyConfigTable.h"
#include "core/config/GameConfigMgr.h"
#include "engine/base/Number.h"
#include "screens/board/UI_TrashConfrim.h"

namespace {

using List = std::vector<std::string>;

List nulls(size_t n) {
    return List(n, "Null");
}

// The tiles of a save list in order: what a restart places from slot 0 on.
List packed(const List& list) {
    List out;
    // Only the gaps drop out and the order stays: {"Null", "A,2", "Null", "B,1"} gives {"A,2",
    // "B,1"}.
    for (const auto& entry : list)
        if (entry != "Null") out.push_back(entry);
    return out;
}

class BoardDragTest : public ::testing::Test {
protected:
    // Short lists are padded with "Null" to 10 storage and 5 equip slots, so a test names only its
    // leading tiles.
    void start(List storage, List row, int maxLevel = 20, double money = 1000, int buyLevel = 1,
               int shortageLevel = 5) {
        storage.resize(10, "Null");
        row.resize(5, "Null");
        engine::Json record = engine::Json::object();
        record["playerSkills"] = storage;
        // Set even when the row is empty, because writeRecord puts "A,1" into the first equip slot
        // of a record without this field.
        record["equipSkills"] = row;
        record["maxPassedSceneLevel"] = maxLevel;
        record["currentSceneLevel"] = 4;
        record["saveMoney"] = engine::formatDoubleGeneral(money);
        record["buyLevel"] = buyLevel;
        record["shortageLevel"] = shortageLevel;
        // The record has to be on disk before the game starts, since the start loads it.
        BoardGame::writeRecord(folder.path(), record);
        game = std::make_unique<BoardGame>(folder.path());
        // ASSERT_TRUE returns from the enclosing function, so helpers that use it, such as this
        // one and expectBoard, must return void.
        ASSERT_TRUE(game->start());
    }
    // Lets the merge animation end (1 s) and the new tile show.
    void settle() { game->harness->seconds(1.2); }

    // The live board, the save file and a restart all agree.
    void expectBoard(const List& storage, const List& row) {
        EXPECT_EQ(game->storage().ToSaveData(), storage);
        EXPECT_EQ(game->row().ToSaveData(), row);
        EXPECT_EQ(game->savedList("playerSkills"), storage);
        EXPECT_EQ(game->savedList("equipSkills"), row);
        // The exact slots are compared before this restart, because loading closes the gaps: tiles
        // saved in slots 0 and 6 come back in 0 and 1. Afterwards only their order can be checked.
        ASSERT_TRUE(game->start());
        EXPECT_EQ(packed(game->storage().ToSaveData()), packed(storage));
        EXPECT_EQ(packed(game->row().ToSaveData()), packed(row));
        // The restart also makes a new hero, so these groups come from the saved row, one for each
        // equipped tile.
        EXPECT_EQ(game->hero().playerEquipGroup.size(), packed(row).size());
    }
    double money() const { return game->player().GetMoney(); }
    // Reads the price from the game's own table, so expectations follow the shipped data. It needs
    // a started game and a level that the table holds.
    double buyCost(int level) const { return GameConfigMgr::Instance()->FindBuyData(level)->BuyCost; }

    enginetest::TempFolder folder;
    // Declared after the folder, so it is destroyed first and the game stops while its data folder
    // still exists.
    std::unique_ptr<BoardGame> game;
};

TEST_F(BoardDragTest, TheBuyButtonPutsATileOfTheBuyLevelIntoTheFirstEmptySlot) {
    // Level 4: the first at which the buy button is the player's own (the tutorials buy below it).
    start({}, {}, 4, 1000);
    ASSERT_TRUE(game->input->click("UI/UI_Main/BoardArea/BuySkillButton"));
    // The price is taken on the click itself, before any further time passes.
    EXPECT_DOUBLE_EQ(money(), 1000 - buyCost(1));
    List storage = nulls(10);
    storage[0] = "A,1";
    game->harness->seconds(0.5);
    expectBoard(storage, nulls(5));
}

TEST_F(BoardDragTest, AGainedBoxGoesIntoTheFirstEmptySlotAndAFullGridTakesNone) {
    start({"A,1", "A,2"}, {});
    GameManager::Instance()->GainBox(UI_Box::BoxType::SmallBox);
    GameManager::Instance()->GainBox(UI_Box::BoxType::BigBox);
    List storage = {"A,1", "A,2", "SmallBox", "BigBox"};
    storage.resize(10, "Null");
    EXPECT_EQ(game->storage().ToSaveData(), storage);
    // Two tiles and two boxes hold slots 0 to 3, so six more boxes fill slots 4 to 9.
    for (int slot = 4; slot < 10; ++slot) {
        GameManager::Instance()->GainBox(UI_Box::BoxType::SmallBox);
        storage[slot] = "SmallBox";
    }
    ASSERT_TRUE(game->storage().isFull());
    // Cleared so that the check below sees only what the eleventh item logs.
    game->harness->log().clear();
    GameManager::Instance()->GainBox(UI_Box::BoxType::BigBox);
    EXPECT_FALSE(game->harness->log().contains(engine::LogLevel::Error, "仓库满了"));
    expectBoard(storage, nulls(5));
}

TEST_F(BoardDragTest, TwoEqualTilesMergeIntoTheNextLevelInTheTargetSlot) {
    // A saved list fills the slots from 0 on, whatever its gaps.
    start({"Null", "A,2", "Null", "A,2"}, {});
    ASSERT_TRUE(game->drag(BoardGame::storageSlot(0), BoardGame::storageSlot(1)));
    // The new tile waits for the two old ones to slide away.
    ASSERT_NE(game->storage().SkillAt(1), nullptr);
    EXPECT_TRUE(game->storage().SkillAt(1)->delayShow());
    settle();
    EXPECT_FALSE(game->storage().SkillAt(1)->delayShow());
    List storage = nulls(10);
    storage[1] = "A,3";
    expectBoard(storage, nulls(5));
}

TEST_F(BoardDragTest, UnequalTilesSwapAndATileMovesToAnEmptySlot) {
    start({"A,1", "B,1"}, {});
    // After this swap A,1 is in slot 1, which is where the next drag picks it up.
    ASSERT_TRUE(game->drag(BoardGame::storageSlot(0), BoardGame::storageSlot(1)));
    ASSERT_TRUE(game->drag(BoardGame::storageSlot(1), BoardGame::storageSlot(6)));
    List storage = nulls(10);
    storage[0] = "B,1";
    storage[6] = "A,1";
    expectBoard(storage, nulls(5));
}

TEST_F(BoardDragTest, EquippingTeachesTheHeroTheSlotAndUnequippingTakesItAway) {
    start({"A,3", "B,2"}, {});
    ASSERT_TRUE(game->drag(BoardGame::storageSlot(0), BoardGame::equipSlot(1)));
    ASSERT_TRUE(game->hero().playerEquipGroup.contains(1));
    // The group's key is the equip slot and its level is the tile's, so A,3 in slot 1 gives level
    // 3 under key 1.
    EXPECT_EQ(game->hero().playerEquipGroup.at(1).groupLv(), 3);
    EXPECT_EQ(game->row().ToSaveData(), (List{"Null", "A,3", "Null", "Null", "Null"}));

    ASSERT_TRUE(game->drag(BoardGame::equipSlot(1), BoardGame::storageSlot(4)));
    EXPECT_TRUE(game->hero().playerEquipGroup.empty());
    List storage = nulls(10);
    storage[1] = "B,2";
    storage[4] = "A,3";
    expectBoard(storage, nulls(5));
}

TEST_F(BoardDragTest, AStorageTileMergesIntoAnEqualEquippedTileAndTradesWithAnUnequalOne) {
    start({"A,2", "B,2"}, {"A,2", "C,1"});
    ASSERT_TRUE(game->drag(BoardGame::storageSlot(0), BoardGame::equipSlot(0)));
    settle();
    EXPECT_EQ(game->hero().playerEquipGroup.at(0).groupLv(), 3);
    ASSERT_TRUE(game->drag(BoardGame::storageSlot(1), BoardGame::equipSlot(1)));
    // The merge used up the tile of storage slot 0, and C,1 took slot 1, which B,2 had left.
    List storage = nulls(10);
    storage[1] = "C,1";
    expectBoard(storage, {"A,3", "B,2", "Null", "Null", "Null"});
}

TEST_F(BoardDragTest, RecyclingPaysHalfThePriceTimesTwoPerLevelAboveTheBuyLevel) {
    start({"A,3", "A,2"}, {}, 20, 1000, 3);
    ASSERT_TRUE(game->drag(BoardGame::storageSlot(0), BoardGame::trashCan));
    // The payout is half the buy price, doubled for each level above the buy level and halved for
    // each level below. At buy level 3 and a price of 100, A,3 pays 50 and A,2 pays 25.
    EXPECT_DOUBLE_EQ(money(), 1000 + 0.5 * buyCost(3));
    game->harness->seconds(1);  // the first tile has flown into the can and shrunk away
    ASSERT_TRUE(game->drag(BoardGame::storageSlot(1), BoardGame::trashCan));
    EXPECT_DOUBLE_EQ(money(), 1000 + 0.5 * buyCost(3) + 0.25 * buyCost(3));
    EXPECT_FALSE(UIMgr::Instance()->ContainUI("UI_TrashConfrim"));
    game->harness->seconds(2);
    EXPECT_TRUE(game->storage().isEmpty());
    expectBoard(nulls(10), nulls(5));
}

TEST_F(BoardDragTest, ATileFarAboveTheBuyLevelIsRecycledOnlyOnConfirmation) {
    start({"A,4", "B,4"}, {});
    ASSERT_TRUE(game->drag(BoardGame::storageSlot(0), BoardGame::trashCan));
    // The cast gives null when some other panel is on top, so the next line also proves which
    // panel opened.
    auto* question = dynamic_cast<UI_TrashConfrim*>(UIMgr::Instance()->TopUI.get());
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(BattleManager::Instance()->isPauseBattle());
    ASSERT_TRUE(game->input->click("UI/UI_TrashConfrim/Card/CancelBtn"));
    EXPECT_DOUBLE_EQ(money(), 1000);
    // Cancelling leaves the tile hosted by its old slot, with nothing paid.
    EXPECT_EQ(game->storage().SkillAt(0)->HostSlot->gameObject().name(), "0");

    ASSERT_TRUE(game->drag(BoardGame::storageSlot(1), BoardGame::trashCan));
    ASSERT_NE(dynamic_cast<UI_TrashConfrim*>(UIMgr::Instance()->TopUI.get()), nullptr);
    ASSERT_TRUE(game->input->click("UI/UI_TrashConfrim/Card/ConfrimBtn"));
    // Level 4 is three above buy level 1, so half the price is doubled three times, a factor of 8.
    EXPECT_DOUBLE_EQ(money(), 1000 + 0.5 * 8 * buyCost(1));
    game->harness->seconds(2);
    List storage = nulls(10);
    storage[0] = "A,4";
    expectBoard(storage, nulls(5));
}

TEST_F(BoardDragTest, RefusedDropsLeaveEveryTileWhereItWas) {
    // Storage level 0: slots 5 to 9 are locked; highest level 4: two equip slots, and the trash can.
    start({"A,1", "B,1"}, {"C,2", "A,5"}, 4, 1000, 1, 0);
    game->row().RefreshEquipSlotCount();
    const List storage = game->storage().ToSaveData();
    const List row = game->row().ToSaveData();
    // The refusals below mean something only if slot 7 of the storage and slot 3 of the row are
    // really locked, so both counts are asserted first.
    ASSERT_EQ(game->storage().SlotCount, 5);
    ASSERT_EQ(game->row().SlotCount, 2);
    // An equipped tile on a locked storage slot stays equipped.
    ASSERT_TRUE(game->drag(BoardGame::equipSlot(0), BoardGame::storageSlot(7)));
    // A storage tile on a locked equip slot, and a row tile on the trash can, go back.
    ASSERT_TRUE(game->drag(BoardGame::storageSlot(0), BoardGame::equipSlot(3)));
    // A true result from drag tells only that the gesture was played; it is true for these refused
    // drops as well.
    ASSERT_TRUE(game->drag(BoardGame::equipSlot(1), BoardGame::trashCan));
    EXPECT_EQ(game->storage().SkillAt(0)->HostSlot->gameObject().name(), "0");
    // A zero local position means the tile has gone back to the origin of its parent, not just
    // kept its slot.
    EXPECT_EQ(game->row().SkillAt(0)->transform().localPosition(), engine::Vec3{});
    EXPECT_EQ(game->hero().playerEquipGroup.size(), 2u);
    EXPECT_DOUBLE_EQ(money(), 1000);
    expectBoard(storage, row);
}

TEST_F(BoardDragTest, ADropOnATileVanishingInAMergeSendsTheDraggedTileBack) {
    start({"A,1", "A,1", "B,1"}, {});
    ASSERT_TRUE(game->drag(BoardGame::storageSlot(0), BoardGame::storageSlot(1)));
    // One old tile slides out over slot 2 for half a second; the dragged tile is dropped on it.
    game->harness->frames(6);
    // Six frames are about a tenth of a second, so the slide is still running and a tile marked
    // for destruction can be found.
    UI_Skill* vanishing = nullptr;
    for (auto* tile : game->main()->gameObject().getComponentsInChildren<UI_Skill>())
        if (tile->isDestroy()) vanishing = tile;
    ASSERT_NE(vanishing, nullptr);
    // The point is read from a moving tile, so the drag must follow at once; it passes 3 where
    // BoardGame::drag passes 8.
    const engine::Vec2 at = engine::InputInjector::screenPointOf(vanishing->gameObject());
    const auto from = game->input->screenPointOf(BoardGame::storageSlot(2));
    ASSERT_TRUE(from);
    game->input->dragBetween(*from, at, 3);
    EXPECT_EQ(game->storage().SkillAt(2)->HostSlot->gameObject().name(), "2");
    settle();
    List storage = nulls(10);
    storage[1] = "A,2";
    storage[2] = "B,1";
    expectBoard(storage, nulls(5));
}

}  // namespace
