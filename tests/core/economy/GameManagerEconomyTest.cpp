/*
 * Drives the economy operations of the running game and checks each result in up to three places:
 * the player or addition record in memory, the board on the main screen, and the JSON written to
 * the save folder. Tests usually set record fields directly to reach a state, call one operation,
 * then read the record and the file back. Setting the tile lists in the record does not change the
 * board, so reloadBoard() has to follow before an operation that works on the tiles. Refused
 * operations are checked for leaving money, tiles or material as they were. Doubles are compared
 * exactly, so amounts are chosen to come out without a rounding difference.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/economy/EconomyFixture.h"
#include "engine/base/Random.h"
#include "skills/SkillGroup.h"
#include "tutorials/GuideManager.h"

namespace {

using Group = SkillGroupData::GroupType;
using Result = GameManager::BuySkillResult;

class GameManagerEconomyTest : public EconomyFixture {
protected:
    engine::Json savedPlayer() const { return saved("playerData.json"); }
    // Clears the record first and then lays the board out from it. With the record alone changed,
    // the board would still hold the old tile and the next purchase in that slot would be refused.
    void emptyGrid() {
        player().playerSkills.assign(10, "Null");
        reloadBoard();
    }
};

TEST_F(GameManagerEconomyTest, MoneyIsShownInStepsOfTenThousand) {
    struct Case {
        double money;
        double shown;
        int unit;
    };
    // The amount is divided by 10000 until it is below 10000, and unit counts the divisions from
    // -1 for none. 123456789 becomes 12345.6789, then 1.23456789, giving unit 1. The limit itself
    // already counts: 10000 is shown as 1 with unit 0. The expected values repeat the single
    // divisions because one division by 1e8 could round differently and the comparison is exact.
    const Case cases[] = {{0, 0, -1},
                          {9999, 9999, -1},
                          {10000, 1, 0},
                          {123456789, 123456789.0 / 10000 / 10000, 1},
                          {1e12, 1e12 / 10000 / 10000 / 10000, 2}};
    for (const auto& c : cases) {
        setMoney(c.money);
        EXPECT_EQ(game().displayMoney(), c.shown) << c.money;
        EXPECT_EQ(game().moneyUnit(), c.unit) << c.money;
    }
}

TEST_F(GameManagerEconomyTest, MoneyAndCoinsAreSpentOnlyWhenHeldAndSavedAsText) {
    setMoney(100);
    game().GainMoney(0.1);
    EXPECT_EQ(player().GetMoney(), 100.1);
    EXPECT_EQ(savedPlayer()["saveMoney"], "100.1");
    EXPECT_EQ(game().displayMoney(), 100.1);

    EXPECT_FALSE(game().CostMoney(100.11));  // a cent more than held
    EXPECT_EQ(player().GetMoney(), 100.1);
    EXPECT_TRUE(game().CostMoney(100.1));  // exactly what is held
    EXPECT_EQ(player().GetMoney(), 0);
    EXPECT_EQ(savedPlayer()["saveMoney"], "0");

    game().GainCoin(12.5);
    EXPECT_EQ(savedPlayer()["saveCoin"], "12.5");
    EXPECT_FALSE(game().CostCoin(13));
    EXPECT_TRUE(game().CostCoin(2.5));
    EXPECT_EQ(player().GetCoin(), 10);
    EXPECT_EQ(savedPlayer()["saveCoin"], "10");

    // Frozen saving holds for every operation.
    game().SetCanSave(false);
    // The whole file text is taken before the two gains and compared after them, so a write of
    // either operation would show.
    const std::string frozen = run->save("playerData.json");
    game().GainMoney(5);
    game().GainCoin(5);
    EXPECT_EQ(run->save("playerData.json"), frozen);
}

TEST_F(GameManagerEconomyTest, BuyingPaysThePriceOfTheBuyLevelAndPlacesATileOfThatLevel) {
    // At buy level 2 a tile costs 180.5, so 280.5 leaves exactly 100. That is too little for a
    // second tile at the same level, which sets up the refusal below.
    setMoney(280.5);
    player().buyLevel = 2;
    EXPECT_EQ(game().BuySkill(0), Result::Succeed);
    EXPECT_EQ(player().GetMoney(), 100);
    EXPECT_EQ(player().playerSkills[0], "A,2");  // group A alone below stage level 6
    EXPECT_EQ(savedPlayer()["playerSkills"][0], "A,2");
    EXPECT_EQ(savedPlayer()["saveMoney"], "100");

    EXPECT_EQ(game().BuySkill(1), Result::LackMoney);
    EXPECT_EQ(player().GetMoney(), 100);
    EXPECT_EQ(player().playerSkills[1], "Null");
    // The message must match in full, including the price and the money held, both written without
    // trailing zeros.
    bool logged = false;
    for (const auto& m : run->harness->log().messages())
        logged = logged || m.text == "无法否买武功,缺少金钱,所需金钱：180.5,当前金钱：100。";
    EXPECT_TRUE(logged);

    // An occupied slot is refused before the money goes.
    player().buyLevel = 1;
    // At buy level 1 the price is 100, which the player still holds. The refusal can therefore
    // come from the occupied slot alone, and it has to be Failed rather than LackMoney.
    EXPECT_EQ(game().BuySkill(0), Result::Failed);
    EXPECT_EQ(player().GetMoney(), 100);
}

TEST_F(GameManagerEconomyTest, TheGroupsOnOfferFollowTheHighestStageLevel) {
    struct Case {
        int level;
        bool groupCUnlocked;
        std::set<std::string> groups;
    };
    // Group B joins at level 6. Group C needs both level 14 and its first skill unlocked: 13 with
    // the unlock and 14 without it each still offer A and B.
    const Case cases[] = {{5, false, {"A"}},       {6, false, {"A", "B"}},      {13, true, {"A", "B"}},
                          {14, false, {"A", "B"}}, {14, true, {"A", "B", "C"}}, {40, true, {"A", "B", "C"}}};
    for (const auto& c : cases) {
        player().maxPassedSceneLevel = c.level;
        game().GetSkillGroup(Group::C)->skillStarLevel[0] = c.groupCUnlocked ? 1 : 0;
        std::set<std::string> seen;
        // The group is drawn at random, so the offer is gathered over 60 purchases; with three
        // evenly drawn groups the chance of missing one is below one in a billion. The slot and
        // the money are reset in every round, because the first purchase fills slot 3 and spends
        // all 100.
        for (int i = 0; i < 60; ++i) {
            emptyGrid();
            setMoney(100);
            ASSERT_EQ(game().BuySkill(3), Result::Succeed);
            // A tile is saved as group, comma, level, so the first character of "B,1" is the
            // group.
            seen.insert(player().playerSkills[3].substr(0, 1));
        }
        EXPECT_EQ(seen, c.groups) << "level " << c.level;
    }
}

TEST_F(GameManagerEconomyTest, RaisingTheBuyLevelSpendsMaterialAndLiftsEveryLowerTile) {
    player().playerSkills[0] = "A,1";
    player().playerSkills[1] = "B,3";
    player().equipSkills = {"A,1", "Null", "C,1", "Null", "Null"};
    mainScreen().ui_Equipement->RefreshEquipSlotCount();  // the saved tiles keep their slots open
    reloadBoard();

    EXPECT_FALSE(game().BuyLevelUp());  // no material
    // One upgrade costs 3 material, so 5 sets the mark and leaves 2. Since 2 cannot pay for
    // another, the mark must be cleared by the upgrade.
    game().GainBuyLevelMat(5);
    EXPECT_TRUE(player().haveItemLevelUp);
    ASSERT_TRUE(game().BuyLevelUp());
    EXPECT_EQ(player().buyLevel, 2);
    EXPECT_EQ(player().buyMat, 2);
    EXPECT_FALSE(player().haveItemLevelUp);
    // Tiles below the new buy level are raised to it: "A,1" becomes "A,2", while "B,3" is already
    // higher and keeps its level. Empty slots stay empty.
    EXPECT_EQ(player().playerSkills[0], "A,2");
    EXPECT_EQ(player().playerSkills[1], "B,3");
    EXPECT_EQ(player().playerSkills[2], "Null");
    // The board lays its row out again from slot 0, so the raised tiles close up.
    EXPECT_EQ(player().equipSkills, (std::vector<std::string>{"A,2", "C,2", "Null", "Null", "Null"}));
    const auto file = savedPlayer();
    EXPECT_EQ(file["buyLevel"], 2);
    EXPECT_EQ(file["buyMat"], 2);
    EXPECT_EQ(file["equipSkills"][1], "C,2");
    EXPECT_EQ(grid().ToSaveData()[0], "A,2");

    // At the highest buy level material alone no longer marks an upgrade, and the level stays.
    player().buyLevel = 3;
    // The mark is cleared by hand so that the gain below would have to set it. The material is
    // still credited, 2 + 3 = 5, and the refused upgrade takes none of it.
    player().haveItemLevelUp = false;
    game().GainBuyLevelMat(3);
    EXPECT_FALSE(player().haveItemLevelUp);
    EXPECT_FALSE(game().BuyLevelUp());
    EXPECT_EQ(player().buyLevel, 3);
    EXPECT_EQ(player().buyMat, 5);
}

TEST_F(GameManagerEconomyTest, TheUpgradeMarkAlsoCountsSkillStars) {
    // Set by hand with nothing to upgrade, so the sync has to clear a stale mark as well as set a
    // due one, and save it both times.
    player().haveItemLevelUp = true;
    game().SyncHaveItemLevelUp();
    EXPECT_FALSE(player().haveItemLevelUp);
    EXPECT_EQ(savedPlayer()["haveItemLevelUp"], false);

    game().GetSkillGroup(Group::B)->skillStarMats[2] = 10;  // the unlock cost of B's third skill
    game().SyncHaveItemLevelUp();
    EXPECT_TRUE(player().haveItemLevelUp);
    EXPECT_EQ(savedPlayer()["haveItemLevelUp"], true);
}

TEST_F(GameManagerEconomyTest, TheStorageLevelStopsAtFive) {
    player().shortageLevel = 4;
    EXPECT_TRUE(game().ShortageLevelUp());
    EXPECT_EQ(grid().SlotCount, 10);
    EXPECT_FALSE(game().ShortageLevelUp());
    EXPECT_EQ(player().shortageLevel, 5);
    // Material is still credited after the last level is reached.
    game().GianShortageLvMat(2);
    EXPECT_EQ(player().shortageMat, 2);
}

TEST_F(GameManagerEconomyTest, BagPiecesAreAppendedAndRemovedByTheirText) {
    // The quality may be given as a number when read: 4 is Gold. It is written back by name with a
    // third field, as "Blade,Gold,0".
    const auto sword = *PlayerEquipment::FromSaveString("Blade,4");
    for (int i = 0; i < 5; ++i) game().GainEquipment(sword, false);
    // Four empty worn slots and five pieces: nine entries.
    EXPECT_FALSE(addition().hasUnLockDestroy);
    // The sixth piece brings the count to ten, the four empty worn slots included, and that
    // unlocks destroying.
    game().GainEquipment(PlayerEquipment("Mail", QualityLevel::White), false);
    EXPECT_TRUE(addition().hasUnLockDestroy);
    auto file = saved("additionData.json");
    EXPECT_EQ(file["shortageEquipments"][0], "Blade,Gold,0");
    EXPECT_EQ(file["shortageEquipments"][5], "Mail,White,0");
    EXPECT_EQ(file["hasUnLockDestroy"], true);

    // Five entries have the same text, and one call removes a single one of them: six pieces
    // become five. A piece that is not held gives false and leaves the file unchanged.
    EXPECT_TRUE(game().RemoveEquipment(sword, false));
    EXPECT_EQ(addition().shortageEquipments.size(), 5u);
    EXPECT_EQ(saved("additionData.json")["shortageEquipments"].size(), 5u);
    const std::string before = run->save("additionData.json");
    EXPECT_FALSE(game().RemoveEquipment(PlayerEquipment("Boots", QualityLevel::White), false));
    EXPECT_EQ(addition().shortageEquipments.size(), 5u);
    EXPECT_EQ(run->save("additionData.json"), before);
}

TEST_F(GameManagerEconomyTest, WornPiecesGoThroughTheHero) {
    const auto blade = PlayerEquipment("Blade", QualityLevel::Blue);
    // Called for its side effect: it creates the object with the worn-equipment component that the
    // calls below work on.
    hero();
    game().GainEquipment(blade, true);
    ASSERT_TRUE(game().GetCurEquipment(EquipmentData::EquipmentTpye::Weapon));
    EXPECT_EQ(game().GetCurEquipment(EquipmentData::EquipmentTpye::Weapon)->GetSaveString(), "Blade,Blue,0");
    EXPECT_TRUE(addition().shortageEquipments.empty());
    EXPECT_EQ(saved("additionData.json")["usedEquipments"], engine::Json::array({"Blade,Blue,0"}));
    // The weapon slot is taken by the Blue blade, so another weapon is refused instead of
    // replacing it. Once the slot is empty, putting a blade on succeeds.
    EXPECT_FALSE(game().UseEquipment(PlayerEquipment("Blade", QualityLevel::Gold)));
    EXPECT_TRUE(game().RemoveEquipment(blade, true));
    EXPECT_FALSE(game().GetCurEquipment(EquipmentData::EquipmentTpye::Weapon));
    EXPECT_FALSE(game().RemoveEquipment(blade, true));  // nothing worn of its type
    EXPECT_TRUE(game().UseEquipment(blade));
    game().UnuseEquipment(blade);
    EXPECT_TRUE(hero().CEquipments.empty());
}

TEST_F(GameManagerEconomyTest, TheEquipmentTutorialIsAskedForFromItsUnlockLevel) {
    player().maxPassedSceneLevel = 7;
    game().GainEquipment(PlayerEquipment("Mail", QualityLevel::White), false);
    EXPECT_FALSE(game().ShowEQGuide());
    player().maxPassedSceneLevel = 8;
    game().GainEquipment(PlayerEquipment("Mail", QualityLevel::White), false);
    EXPECT_TRUE(game().ShowEQGuide());
}

TEST_F(GameManagerEconomyTest, MaterialSortOrderMarksAndBossRetry) {
    // The test works from the amount already held. One more than the total is refused, and the
    // exact total is accepted and leaves 0.
    const int held = addition().equipMat;
    game().GainEquipMat(7);
    EXPECT_EQ(game().getEquipMat(), held + 7);
    EXPECT_FALSE(game().CostEquipMat(held + 8));
    EXPECT_TRUE(game().CostEquipMat(held + 7));
    EXPECT_EQ(saved("additionData.json")["equipMat"], 0);

    game().ChangeSortType();
    EXPECT_EQ(saved("additionData.json")["SortType"], 1);
    game().ChangeSortType();
    EXPECT_EQ(addition().SortType, SortType::SortByEquip);

    // A hint is group, hash sign, skill index. "B#2" is listed twice and one removal takes out one
    // of the two, so the skill still counts as new afterwards.
    player().newSkillHint = {"A#0", "B#2", "B#2"};
    EXPECT_TRUE(game().isNewSkill(Group::B, 2));
    EXPECT_FALSE(game().isNewSkill(Group::C, 2));
    game().RemoveNewSkill(Group::B, 2);
    EXPECT_EQ(savedPlayer()["newSkillHint"], engine::Json::array({"A#0", "B#2"}));

    // A failed boss blocks its own level and not level 20. SetChallengeBoss() lifts the block by
    // storing -1.
    player().failedBossLevel = 10;
    EXPECT_FALSE(game().canChallengeBoss(10));
    EXPECT_TRUE(game().canChallengeBoss(20));
    game().SetChallengeBoss();
    EXPECT_TRUE(game().canChallengeBoss(10));
    EXPECT_EQ(savedPlayer()["failedBossLevel"], -1);
}

TEST_F(GameManagerEconomyTest, RankAndExperienceStopAtTheLastRank) {
    EXPECT_FALSE(game().isMaxLevel());
    game().GainExp(12);
    EXPECT_EQ(savedPlayer()["exp"], 12);
    EXPECT_TRUE(game().GetCanLvUp());
    game().LevelUp();
    EXPECT_EQ(player().level, 1);
    EXPECT_EQ(savedPlayer()["level"], 1);
    // The second step reaches index 2, the last of three ranks. From there GainExp() adds nothing
    // and LevelUp() does not move, so the 12 points remain; the earlier steps did not spend them
    // either.
    game().LevelUp();
    EXPECT_TRUE(game().isMaxLevel());  // three ranks
    game().GainExp(5);
    game().LevelUp();
    EXPECT_EQ(player().level, 2);
    EXPECT_EQ(player().exp, 12);
    EXPECT_FALSE(game().GetCanLvUp());
}

TEST_F(GameManagerEconomyTest, AdvertsUnlockOneSkinPerCall) {
    // The advert raises the count to 6, enough for both remaining skins, yet the index moves from
    // 0 to 1. The next check moves it to 2, and a further one must not run past the last skin.
    addition().watchAdCount = 5;  // skins ask for 0, 3 and 5 adverts
    addition().unlockSkinIndex = 0;
    game().NotifyAdShow();
    EXPECT_EQ(addition().watchAdCount, 6);
    EXPECT_EQ(addition().unlockSkinIndex, 1);
    EXPECT_TRUE(addition().showSkinRed);
    game().CheckSkillRed();
    EXPECT_EQ(addition().unlockSkinIndex, 2);
    game().CheckSkillRed();
    EXPECT_EQ(addition().unlockSkinIndex, 2);
    const auto file = saved("additionData.json");
    EXPECT_EQ(file["unlockSkinIndex"], 2);
    EXPECT_EQ(file["watchAdCount"], 6);
}

TEST_F(GameManagerEconomyTest, BoughtTilesSurviveARestart) {
    // Tiles cost 100 at buy level 1, so 250 pays for two and the third attempt ends the loop with
    // 50 left. The assertion on the slot stops the test if the grid fills up before the money runs
    // out.
    setMoney(250);
    std::vector<Result> results;
    while (true) {
        const int slot = grid().GetFirstEmptySlot();
        ASSERT_GE(slot, 0);
        results.push_back(game().BuySkill(slot));
        if (results.back() != Result::Succeed) break;
    }
    EXPECT_EQ(results, (std::vector<Result>{Result::Succeed, Result::Succeed, Result::LackMoney}));
    // A copy, because start() destroys the running game and its player record; a reference would
    // dangle.
    const auto bought = player().playerSkills;

    start();
    EXPECT_EQ(player().playerSkills, bought);
    EXPECT_EQ(player().playerSkills[0], "A,1");
    EXPECT_EQ(player().playerSkills[1], "A,1");
    EXPECT_EQ(player().playerSkills[2], "Null");
    EXPECT_EQ(player().GetMoney(), 50);
    EXPECT_EQ(grid().GetFirstEmptySlot(), 2);
}

}  // namespace
