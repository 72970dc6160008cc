// The comma format and the tables of the configuration manager, on the small "basic" and "faults"
// configurations and on texts written here.
#include <gtest/gtest.h>

#include "core/ConfigFixture.h"
#include "core/config/CSVTableManager.h"
#include "core/config/SceneLevelTable.h"

namespace {

class CSVTableTest : public ConfigFixture {};

class RowRecorder : public CSVTable {
public:
    void LoadTable(const std::vector<std::string>& rows) override { seen = rows; }
    std::vector<std::string> seen;
};

TEST_F(CSVTableTest, RowsSplitAtLineFeedsWithCarriageReturnsRemovedEverywhere) {
    RowRecorder lf, crlf;
    CSVTableManager::Instance()->LoadTableDirectly("h\na,b\nc,d\n", lf);
    CSVTableManager::Instance()->LoadTableDirectly("h\r\na,b\r\nc,\rd\r\n", crlf);
    EXPECT_EQ(lf.seen,
              (std::vector<std::string>{"h", "a,b", "c,d", ""}));  // the trailing line feed stays a row
    EXPECT_EQ(crlf.seen, lf.seen);
}

TEST_F(CSVTableTest, SceneLevelTableSkipsEmptyRowsAndResolvesSpawnSets) {
    auto& mgr = load("basic");  // its table ends with a line feed
    EXPECT_EQ(mgr.MaxSceneLevel(), 3);
    const auto level2 = mgr.FindSecenLevelData(2);
    ASSERT_TRUE(level2);
    EXPECT_FALSE(level2->isBossLevel);  // "FALSE": booleans in any letter case
    EXPECT_FLOAT_EQ(level2->sceneLevelMulti, 0.125f);
    EXPECT_DOUBLE_EQ(level2->RewardMoney, 10.9);
    ASSERT_TRUE(level2->levelSpawnData);
    EXPECT_EQ(level2->levelSpawnData->Identity, "Spawn1");
    const auto boss = mgr.FindSecenLevelData(3);
    ASSERT_TRUE(boss);
    EXPECT_TRUE(boss->isBossLevel);
    EXPECT_EQ(boss->DropUid, "Boss1");
    EXPECT_EQ(errorsWith({}), 0);

    SceneLevelTable table;
    table.SetTableName("inline");
    CSVTableManager::Instance()->LoadTableDirectly("h\n\n1,Spawn1,false,0,1,\n\n2,Spawn1,false,0,1,\n",
                                                   table);
    EXPECT_EQ(table.maxSceneLevel(), 2);
}

TEST_F(CSVTableTest, StageLevelsMissingFromTheTableAnswerNothing) {
    auto& mgr = load("basic");
    EXPECT_FALSE(mgr.FindSecenLevelData(0));
    EXPECT_FALSE(mgr.FindSecenLevelData(4));
    EXPECT_FALSE(mgr.FindSecenLevelData(-1));
}

TEST_F(CSVTableTest, BuyTableRowsByLevelWithNeedMatThree) {
    auto& mgr = load("basic");
    EXPECT_EQ(mgr.MaxBuyLevel(), 3);
    const auto row = mgr.FindBuyData(2);
    ASSERT_TRUE(row);
    EXPECT_DOUBLE_EQ(row->BuyCost, 180.5);
    EXPECT_EQ(row->NeedMat, 3);
    EXPECT_FALSE(mgr.FindBuyData(4));
}

// Each bad row names the table, the row and the field, is skipped, and the rows after it still load.
TEST_F(CSVTableTest, BadRowsAreLoggedWithTableRowAndFieldAndSkipped) {
    auto& mgr = load("faults");
    struct Case {
        std::string_view table, row, field;
    };
    const Case cases[] = {
        {"Config/Table/BuyConfig", "row 4:", "BuyCost"},                     // "abc"
        {"Config/Table/BuyConfig", "row 5:", "expected at least 2 fields"},  // "4"
        {"Config/Table/BuyConfig", "row 7:", "expected at least 2 fields"},  // the trailing line feed
        {"Config/Table/SceneLevelTable", "row 3:", "isBossLevel"},           // "yes"
        {"Config/Table/SceneLevelTable", "row 5:", "expected at least 6 fields"},
        {"Config/Table/SceneLevelTable", "row 6:", "sceneLevelMulti"},  // 1e999 is no finite number
        {"Config/Table/Star/A1", "row 2:", "buffData.buffType"},        // "baoj"
        {"Config/Table/Star/A1", "row 3:", "expected at least 6 fields"},
        {"Config/Table/Star/A1", "row 5:", "needMat"},
        {"Config/Table/Star/A1", "row 6:", "buffData.buffParams"},  // "0.1#y"
        {"Config/Table/Star/A1", "row 7:", "expected at least 6 fields"},
        {"Config/Table/Reward/Boss1", "row 2:", "isBuyMat"},    // "maybe"
        {"Config/Table/Reward/Boss1", "row 3:", "GroupType"},   // "D"
        {"Config/Table/Reward/Boss1", "row 4:", "StarLevel"},   // place 7
        {"Config/Table/Reward/Boss1", "row 5:", "equipLevel"},  // quality 6
        {"Config/Table/Reward/Boss1", "row 6:", "AwardCount"},  // -3
        {"Config/Table/Challenge/Map1", "row 2:", "quality"},   // 0
        {"Config/Table/Challenge/Map1", "row 3:", "expected at least 5 fields"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorsWith({c.table, c.row, c.field, "row skipped"}), 1)
            << c.table << " " << c.row << " " << c.field;

    // What survives: the first of a repeated key, and the good rows after the bad ones.
    EXPECT_EQ(mgr.MaxBuyLevel(), 3);
    EXPECT_DOUBLE_EQ(mgr.FindBuyData(2)->BuyCost, 200);
    EXPECT_DOUBLE_EQ(mgr.FindBuyData(3)->BuyCost, 300);
    EXPECT_EQ(errorsWith({"Config/Table/BuyConfig", "row 3:", "repeated BuyLevel 2"}), 1);
    EXPECT_FALSE(mgr.FindSecenLevelData(1)->isBossLevel);
    EXPECT_EQ(errorsWith({"Config/Table/SceneLevelTable", "row 2:", "repeated LevelID 1"}), 1);
    EXPECT_FALSE(mgr.FindSecenLevelData(2));  // its row was bad: the lookup answers nothing
    EXPECT_TRUE(mgr.FindSecenLevelData(6));
    EXPECT_EQ(errorsWith({"Config/Table/SceneLevelTable", "LevelID should run from 1"}), 1);
    const auto level3 = mgr.FindSecenLevelData(3);
    ASSERT_TRUE(level3);
    EXPECT_FALSE(level3->levelSpawnData);  // "Nowhere" is no spawn set
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "no spawn set \"Nowhere\""));

    ASSERT_EQ(mgr.ChallengeDatas.size(), 1u);
    ASSERT_EQ(mgr.ChallengeDatas[0].ChallengeItems.size(), 2u);
    EXPECT_EQ(mgr.ChallengeDatas[0].ChallengeItems[1].challengeIndex, 4);
}

TEST_F(CSVTableTest, ChallengeStagesCarryTheAwardInTheEquipmentSaveForm) {
    auto& mgr = load("basic");
    ASSERT_EQ(mgr.ChallengeDatas.size(), 1u);
    const auto& map = mgr.ChallengeDatas[0];
    EXPECT_EQ(map.mapIndex, 0);
    EXPECT_EQ(map.unlockLevel, 50);
    ASSERT_TRUE(map.awardConfig);
    EXPECT_EQ(map.awardConfig, mgr.FindAwardConfig("Boss1"));
    ASSERT_TRUE(map.challengeTips);
    EXPECT_EQ(*map.challengeTips, (std::vector<std::string>{"小心", "加油"}));
    ASSERT_EQ(map.ChallengeItems.size(), 3u);
    EXPECT_EQ(map.ChallengeItems[0].awardId, "Sword,0");
    EXPECT_EQ(map.ChallengeItems[1].awardId, "Sword,2");  // quality "3" is Blue
    EXPECT_EQ(map.ChallengeItems[2].awardId, "Robe,4");
    EXPECT_EQ(map.ChallengeItems[2].challengeSpawnId, "SpawnBoss");
    EXPECT_FLOAT_EQ(map.ChallengeItems[1].dangerDegree, 1.5f);
}

}  // namespace
