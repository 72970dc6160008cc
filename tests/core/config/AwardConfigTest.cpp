// The reward lottery: its table, the weighted draw and the drop of everything.
#include <gtest/gtest.h>

#include <deque>

#include "core/ConfigFixture.h"
#include "core/config/AwardConfig.h"
#include "core/config/CSVTableManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "support/ScriptedRandom.h"

namespace {

// AwardCount does double duty: it is the weight in a draw, where the reward itself counts 1, and
// the number handed out when everything drops.
AwardConfig::LotteryData entry(SkillGroupData::GroupType group, int place, int weight, bool buyMat = false) {
    AwardConfig::LotteryData e;
    e.GroupType = group;
    e.StarLevel = place;
    e.AwardCount = weight;
    e.isBuyMat = buyMat;
    return e;
}

class AwardConfigTest : public ConfigFixture {
protected:
    void SetUp() override { load("basic"); }
    // Hands the source over to engine::Random. The reference is taken before the move, so a test
    // can still read the ranges the source was asked for.
    ScriptedRandom& script(std::deque<int> answers) {
        auto source = std::make_unique<ScriptedRandom>(std::move(answers));
        auto& ref = *source;
        engine::Random::install(std::move(source));
        return ref;
    }
};

// Weights 3, 0 and 2 give running sums 3, 3 and 5, and the first sum to reach the drawn number
// wins: 1 to 3 fall to A, 4 and 5 to C. B adds nothing to the sum, so no number lands on it.
TEST_F(AwardConfigTest, WeightedDrawWalksTheRunningSum) {
    using G = SkillGroupData::GroupType;
    AwardConfig award;
    award.Lottery = {entry(G::A, 1, 3), entry(G::B, 2, 0), entry(G::C, 3, 2)};
    auto& random = script({1, 2, 3, 4, 5});
    const G expected[] = {G::A, G::A, G::A, G::C, G::C};
    for (G g : expected) {
        const auto reward = award.getRandomReward();
        ASSERT_TRUE(reward);
        EXPECT_EQ(reward->Type, g);
        EXPECT_EQ(reward->rewardNum, 1);
    }
    for (const auto& range : random.ranges)
        EXPECT_EQ(range, (std::pair<int, int>{1, 6}));  // 1 to S inclusive
}

// An empty lottery and one whose weights add up to 0 both give no reward, so a caller has to test
// the result before using it.
TEST_F(AwardConfigTest, NoWeightNoDraw) {
    AwardConfig award;
    EXPECT_FALSE(award.getRandomReward());
    award.Lottery = {entry(SkillGroupData::GroupType::A, 1, 0)};
    EXPECT_FALSE(award.getRandomReward());
}

// An isBuyMat entry loses its group and place on the way out: C at place 3 comes back as type A,
// index 0. Since A is also a real group, isBuyMat has to be looked at first.
TEST_F(AwardConfigTest, InnerPowerEntriesBelongToNoSkill) {
    AwardConfig award;
    award.DropAll = true;
    award.Lottery = {entry(SkillGroupData::GroupType::C, 3, 4, /*buyMat=*/true)};
    script({1});
    const auto drawn = award.getRandomReward();
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(drawn->isBuyMat);
    EXPECT_EQ(drawn->Type, SkillGroupData::GroupType::A);
    EXPECT_EQ(drawn->groupIndex, 0);
    EXPECT_EQ(drawn->rewardNum, 1);
    const auto all = award.getAllDrop();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].groupIndex, 0);
    EXPECT_EQ(all[0].rewardNum, 4);
}

TEST_F(AwardConfigTest, DropAllOnlyWhenSet) {
    AwardConfig award;
    award.Lottery = {entry(SkillGroupData::GroupType::B, 2, 5), entry(SkillGroupData::GroupType::C, 4, 1)};
    EXPECT_TRUE(award.getAllDrop().empty());
    award.DropAll = true;
    // Each entry comes out once, in lottery order, with its place as groupIndex.
    const auto all = award.getAllDrop();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].Type, SkillGroupData::GroupType::B);
    EXPECT_EQ(all[0].groupIndex, 2);
    EXPECT_EQ(all[0].rewardNum, 5);
    EXPECT_EQ(all[1].groupIndex, 4);
}

// An empty cell takes a default: group A, place 1, no equipment, quality White. Quality 3 reads as
// Blue, and the flag is accepted as false, FALSE and True.
TEST_F(AwardConfigTest, LotteryTableColumnsAndDefaults) {
    AwardConfig award;
    award.LotteryTable = "Config/Table/Reward/Defaults";  // false,B,,,,4 / FALSE,,2,Sword,3,1 / True,C,3,,,2
    award.LoadTable();
    ASSERT_EQ(award.Lottery.size(), 3u);
    const auto& first = award.Lottery[0];
    EXPECT_FALSE(first.isBuyMat);
    EXPECT_EQ(first.GroupType, SkillGroupData::GroupType::B);
    EXPECT_EQ(first.StarLevel, 1);
    EXPECT_TRUE(first.equipIdentity.empty());
    EXPECT_EQ(first.equipLevel, QualityLevel::White);
    EXPECT_EQ(first.AwardCount, 4);
    EXPECT_EQ(award.Lottery[1].GroupType, SkillGroupData::GroupType::A);
    EXPECT_EQ(award.Lottery[1].equipIdentity, "Sword");
    EXPECT_EQ(award.Lottery[1].equipLevel, QualityLevel::Blue);
    EXPECT_TRUE(award.Lottery[2].isBuyMat);
}

TEST_F(AwardConfigTest, AnAuthoredLotteryIgnoresTheTable) {
    AwardConfig award;
    award.Lottery = {entry(SkillGroupData::GroupType::C, 2, 9)};
    award.LotteryTable = "Config/Table/Reward/Two";
    award.LoadTable();
    ASSERT_EQ(award.Lottery.size(), 1u);
    EXPECT_EQ(award.Lottery[0].AwardCount, 9);
}

TEST_F(AwardConfigTest, RewardsOfTheConfigurationReadTheirTablesAtLoad) {
    auto& mgr = *GameConfigMgr::Instance();
    const auto box = mgr.FindAwardConfig("Boss1");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->dropCount, 3);
    // No LoadTable call is needed here: loading the configuration has already filled the three
    // entries.
    ASSERT_EQ(box->Lottery.size(), 3u);
    EXPECT_EQ(box->Lottery[2].equipIdentity, "Sword");
    EXPECT_FALSE(mgr.FindAwardConfig("Config/Reward/Boss1"));  // found by asset name, not by path
}

// Only a row that gives a skill needs a skill place; numbers at the integer limits are refused, not
// shifted into another quality.
TEST_F(AwardConfigTest, RowChecksFitWhatTheRowGives) {
    // Has to exist before LoadTable, or the refusals would not be caught.
    engine::LogCapture log;
    AwardConfig::AwardTable table;
    table.SetTableName("Lottery");
    table.LoadTable({"isBuyMat,GroupType,StarLevel,equipIdentity,equipLevel,AwardCount",
                     "false,A,0,Sword,2,1",                              // equipment: its place means nothing
                     "false,A,9,,,1",                                    // a skill at place 9
                     "false,A,1,Sword,-2147483648,1",                    // no such quality
                     "false,A,1,Sword,2147483647,1", "true,A,-5,,,3"});  // material: no place either
    // Rows are refused one by one and the others still load: of five, the first and the last
    // remain. Place 0 passes because the row gives equipment and -5 because it gives material,
    // while 9 fails for a skill.
    ASSERT_EQ(table.Lotteries.size(), 2u);
    EXPECT_EQ(table.Lotteries[0].equipIdentity, "Sword");
    EXPECT_EQ(table.Lotteries[0].equipLevel, QualityLevel::Green);
    EXPECT_TRUE(table.Lotteries[1].isBuyMat);
    // Rows are counted from 1 below the header, so row 2 is the one with place 9.
    EXPECT_TRUE(log.contains("row 2: field StarLevel"));
    EXPECT_TRUE(log.contains("-2147483648 is not 1 to 5"));
    EXPECT_TRUE(log.contains("2147483647 is not 1 to 5"));
}

}  // namespace
