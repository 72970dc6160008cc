// Star tables: column rules, defaults and lookups by star number.
#include <gtest/gtest.h>

#include "core/ConfigFixture.h"
#include "core/config/CSVTableManager.h"
#include "skills/SingleSkillTable.h"

namespace {

// Runs short CSV texts through the table loader and checks the rows and logged errors that come
// out, then checks how a skill group loads, counts and looks up such rows. The parser tests go
// straight from text to rows. The group tests either fill a group by hand or take the one the
// config manager holds after the "basic" fixture is loaded in SetUp.
class SingleSkillTableTest : public ConfigFixture {
protected:
    void SetUp() override { load("basic"); }

    // The first line is consumed as a header, so each text starts with "h\n" and the line after it
    // is reported as row 1. The name "inline" is what the error checks look for.
    std::vector<SkillGroupData::SingleSkillData> parse(std::string_view text) {
        SingleSkillTable table;
        table.SetTableName("inline");
        CSVTableManager::Instance()->LoadTableDirectly(text, table);
        return table.GetSingelSkillDatas();
    }
};

TEST_F(SingleSkillTableTest, ColumnsAndTheirDefaults) {
    const auto rows = parse(
        "h\n"
        "1,SkillA11,10,50.5,10.25\n"                  // five fields: skipped
        "2,SkillA11,20,60,12,,0.5#2\n"                // empty kind: no buff, whatever column 6 holds
        "3,SkillA12,30,70,14,qianghua,\n"             // a kind without the parameters it reads: left out
        "4,SkillA12,40,80,16,du,0.1#3,2.5,ignored\n"  // nine fields: column 7 read, column 8 ignored
        "5,SkillA13,50,90,18,baoji,7");               // seven fields: offlineBonus 1
    // Five data lines minus the short one leave four, so indexes shift: rows[0] is star 2 and
    // rows[3] is star 5.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].starLevel, 2);
    EXPECT_EQ(rows[0].buffData.buffType, CBuffType::Invaild);
    EXPECT_TRUE(rows[0].buffData.buffParams.empty());
    EXPECT_DOUBLE_EQ(rows[0].offlineBonus, 1);

    EXPECT_EQ(rows[1].buffData.buffType, CBuffType::Invaild);
    EXPECT_TRUE(rows[1].buffData.buffParams.empty());
    // The cost is still read, so an empty parameter field drops only the buff and not the row.
    EXPECT_EQ(rows[1].needMat, 30);

    EXPECT_EQ(rows[2].buffData.buffType, CBuffType::du);
    // Column 6, counted from 0, holds "0.1#3" and splits at '#' into two floats. The comparison is
    // exact, hence 0.1f.
    EXPECT_EQ(rows[2].buffData.buffParams, (std::vector<float>{0.1f, 3}));
    EXPECT_DOUBLE_EQ(rows[2].offlineBonus, 2.5);
    ASSERT_TRUE(rows[2].skillData);
    EXPECT_EQ(rows[2].skillData->identity, "SkillA12");
    EXPECT_EQ(rows[2].needMat, 40);
    EXPECT_DOUBLE_EQ(rows[2].BaseHealth, 80);
    EXPECT_DOUBLE_EQ(rows[2].BaseAttack, 16);

    EXPECT_EQ(rows[3].buffData.buffParams, (std::vector<float>{7}));
    EXPECT_DOUBLE_EQ(rows[3].offlineBonus, 1);
    EXPECT_EQ(errorsWith({"inline", "row 1:", "expected at least 6 fields"}), 1);
}

TEST_F(SingleSkillTableTest, AKindNeedsItsParameterColumn) {
    // Six fields meet the general minimum, but a non-empty kind raises it to seven. A missing
    // column loses the whole row, unlike a column that is present but empty.
    const auto rows = parse("h\n1,SkillA11,10,50,10,baoji");
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(errorsWith({"inline", "row 1:", "expected at least 7 fields"}), 1);
}

TEST_F(SingleSkillTableTest, AnUnknownMoveKeepsTheRowWithoutAMove) {
    const auto rows = parse("h\n1,SkillZ99,10,50,10,,");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0].skillData);
    EXPECT_EQ(errorsWith({"inline", "row 1:", "no skill \"SkillZ99\""}), 1);
}

TEST_F(SingleSkillTableTest, HeaderOnlyGivesNoRows) {
    SkillGroupData group;
    group.groupSkillDatas.resize(1);
    group.groupSkillDatas[0].SingleSkillListTable = "Config/Table/Star/HeaderOnly";
    group.groupSkillDatas[0].LoadSingleSkillData();
    EXPECT_EQ(group.MaxStarLevel(0), 0);
    EXPECT_EQ(group.GetSingleSkillData(0, 1), nullptr);
}

TEST_F(SingleSkillTableTest, AMissingTableIsLoggedAndKeepsTheAuthoredRows) {
    SkillGroupData group;
    group.groupSkillDatas.resize(1);
    // Authored rows go in before the load, so a failed load that cleared the list would show up as
    // a count of 0.
    group.groupSkillDatas[0].starSkillList = parse("h\n1,SkillA11,10,50,10,,");
    group.groupSkillDatas[0].SingleSkillListTable = "Config/Table/Star/Absent";
    group.groupSkillDatas[0].LoadSingleSkillData();
    EXPECT_EQ(group.MaxStarLevel(0), 1);
    EXPECT_EQ(errorsWith({"Config/Table/Star/Absent"}), 1);
}

TEST_F(SingleSkillTableTest, LookupsGoByStarNumberFirstMatchWhileTheCountCountsRows) {
    SkillGroupData group;
    group.groupSkillDatas.resize(1);
    // A reference, so the parsed rows land in the group itself and the lookup below can be
    // compared with an element's address.
    auto& rows = group.groupSkillDatas[0].starSkillList;
    rows = parse("h\n1,SkillA11,10,50,10,,\n2,SkillA11,20,60,12,,\n2,SkillA12,30,70,14,,");
    ASSERT_EQ(rows.size(), 3u);
    // Stars 1, 2, 2 count as 3 although the highest star is 2.
    EXPECT_EQ(group.MaxStarLevel(0), 3);
    EXPECT_EQ(group.GetSingleSkillData(0, 2), &rows[1]);
    EXPECT_EQ(group.GetSingleSkillData(0, 0), nullptr);  // a locked skill has no row
    EXPECT_EQ(group.GetSingleSkillData(0, 4), nullptr);
    EXPECT_EQ(group.GetSingleSkillData(1, 1), nullptr);  // no such group skill
    EXPECT_EQ(group.MaxStarLevel(-1), 0);
}

TEST_F(SingleSkillTableTest, GroupSkillsFromTheirTableOrAsAuthored) {
    const auto group = GameConfigMgr::Instance()->FindSkillGroup(SkillGroupData::GroupType::A);
    ASSERT_TRUE(group);
    EXPECT_FALSE(GameConfigMgr::Instance()->FindSkillGroup(SkillGroupData::GroupType::B));
    ASSERT_EQ(group->groupSkillDatas.size(), 2u);
    // Group skill 0 reads its table (which has no trailing line feed).
    EXPECT_EQ(group->MaxStarLevel(0), 3);
    const auto* star3 = group->GetSingleSkillData(0, 3);
    ASSERT_NE(star3, nullptr);
    EXPECT_EQ(star3->buffData.buffType, CBuffType::qianghua);
    EXPECT_EQ(star3->buffData.buffParams, (std::vector<float>{0.1f, 2}));
    ASSERT_TRUE(star3->skillData);
    // Compares pointers: the row shares the manager's skill object instead of holding an equal
    // copy.
    EXPECT_EQ(star3->skillData, GameConfigMgr::Instance()->FindSkillData("SkillA12"));
    // Group skill 1 has no table and keeps its authored rows, moves referenced by path.
    EXPECT_EQ(group->MaxStarLevel(1), 2);
    const auto* authored = group->GetSingleSkillData(1, 2);
    ASSERT_NE(authored, nullptr);
    ASSERT_TRUE(authored->skillData);
    EXPECT_EQ(authored->skillData->identity, "SkillA13");
    EXPECT_DOUBLE_EQ(authored->offlineBonus, 1);
}

}  // namespace
