// Skill group progression on a headless game with the real save store: fragments, star raising, new
// skills announced to the main screen, the selection and what survives a save and a restart. The star
// tables of the fixture cost 10, 20 and 30 fragments for stars 1, 2 and 3.
#include <gtest/gtest.h>

#include <climits>

#include "core/economy/EconomyFixture.h"
#include "core/ui/UIMgr.h"
#include "skills/SkillGroup.h"

namespace {

using Group = SkillGroupData::GroupType;

class SkillGroupProgressTest : public EconomyFixture {
protected:
    SkillGroup& group(Group type) { return *game().GetSkillGroup(type); }
    engine::Json savedGroup(int index) { return saved("playerData.json")["playerSkillGroups"][index]; }
    UI_Main& mainScreen() { return *run->ui().FindUI<UI_Main>("UI_Main"); }
};

TEST_F(SkillGroupProgressTest, NewGameHasOnlyTheFirstSkillOfGroupA) {
    EXPECT_EQ(group(Group::A).skillStarLevel, (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(group(Group::B).skillStarLevel, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(group(Group::C).skillStarMats, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_TRUE(group(Group::A).isGroupUnlock(0));
    EXPECT_FALSE(group(Group::B).isGroupUnlock(0));
    EXPECT_FALSE(group(Group::A).isGroupUnlock(4));
    // A locked group skill shows its star-1 row; it has no move yet, its default is the star-1 move.
    const SkillGroup& b = group(Group::B);
    ASSERT_TRUE(b.GetSingleSkillData(0));
    EXPECT_EQ(b.GetSingleSkillData(0)->starLevel, 1);
    EXPECT_FALSE(b.GetSkillData(0));
    EXPECT_EQ(b.GetSkillDataOrDefault(0), b.GetSkillData(0, 1));
}

TEST_F(SkillGroupProgressTest, FragmentsOneShortOfTheUnlockCostChangeNothingButAreSaved) {
    player().haveItemLevelUp = false;
    group(Group::B).GainMat(1, 9);
    EXPECT_EQ(group(Group::B).GetStarLevel(1), 0);
    EXPECT_FALSE(player().haveItemLevelUp);
    EXPECT_TRUE(player().newSkillHint.empty());
    EXPECT_EQ(savedGroup(1)["skillStarMats"][1], 9);
}

TEST_F(SkillGroupProgressTest, ReachingTheUnlockCostOpensOneStarAndAnnouncesTheSkill) {
    group(Group::B).GainMat(1, 20);  // twice the unlock cost
    EXPECT_EQ(group(Group::B).GetStarLevel(1), 1);
    EXPECT_EQ(group(Group::B).GetCurMat(1), 10);
    EXPECT_EQ(player().newSkillHint, std::vector<std::string>{"B#1"});
    EXPECT_EQ(mainScreen().newSkillStack(), std::vector<std::string>{"B#1"});
    EXPECT_EQ(savedGroup(1)["skillStarLevel"][1], 1);
    EXPECT_EQ(saved("playerData.json")["newSkillHint"], engine::Json::array({"B#1"}));

    // A second new skill is queued behind it with the log line.
    group(Group::C).GainMat(0, 10);
    EXPECT_EQ(mainScreen().newSkillStack(), (std::vector<std::string>{"B#1", "C#0"}));
    EXPECT_TRUE(run->harness->log().contains("Push New Skill = C#0"));

    // Fragments of an unlocked skill only raise the level-up flag; the player raises the star.
    player().haveItemLevelUp = false;
    group(Group::B).GainMat(1, 10);
    EXPECT_EQ(group(Group::B).GetStarLevel(1), 1);
    EXPECT_TRUE(player().haveItemLevelUp);
    EXPECT_TRUE(group(Group::B).canLevelUp(1));
    group(Group::B).SkillLevelUp(1);
    EXPECT_EQ(group(Group::B).GetStarLevel(1), 2);
    EXPECT_EQ(group(Group::B).GetCurMat(1), 0);
    EXPECT_EQ(savedGroup(1)["skillStarLevel"][1], 2);
}

TEST_F(SkillGroupProgressTest, StarsStopAtTheLastRow) {
    SkillGroup& a = group(Group::A);
    a.GainMat(0, 1000);
    a.SkillLevelUp(0);
    a.SkillLevelUp(0);
    a.SkillLevelUp(0);  // star 3 is the last: nothing more
    EXPECT_EQ(a.GetStarLevel(0), 3);
    EXPECT_EQ(a.GetCurMat(0), 1000 - 20 - 30);
    EXPECT_EQ(a.GetNextNeedMat(0), INT_MAX);
    EXPECT_FALSE(a.canLevelUp(0));
    EXPECT_EQ(a.MaxStarLevel(0), 3);
}

TEST_F(SkillGroupProgressTest, SelectionNotifiesKeepsLockedSkillsOutAndSurvivesARestart) {
    std::vector<std::pair<Group, int>> told;
    SkillGroup& b = group(Group::B);
    const int handle = b.AddGroupIndexCB([&](Group g, int i) { told.emplace_back(g, i); });
    EXPECT_FALSE(b.ChangeGroupIndex(2));
    b.GainMat(2, 10);
    EXPECT_TRUE(b.ChangeGroupIndex(2));
    EXPECT_TRUE(b.ChangeGroupIndex(2));  // the selected one notifies again
    EXPECT_EQ(told, (std::vector<std::pair<Group, int>>{{Group::B, 2}, {Group::B, 2}}));
    b.RemoveGroupIndexCB(handle);
    b.ChangeGroupIndex(2);
    EXPECT_EQ(told.size(), 2u);
    EXPECT_EQ(b.GetCurrentSingleSkill(), b.GetSingleSkillData(2, 1));

    // A selection is not saved by itself; the next save takes it.
    EXPECT_EQ(savedGroup(1)["groupIndex"], 0);
    game().Save();
    start();
    EXPECT_EQ(group(Group::B).groupIndex, 2);
    EXPECT_EQ(group(Group::B).GetStarLevel(2), 1);
    EXPECT_EQ(player().newSkillHint, std::vector<std::string>{"B#2"});
}

TEST_F(SkillGroupProgressTest, MaxLevelFillsAnEmptyListAndSavesOnlyARise) {
    SkillGroup& c = group(Group::C);
    c.skillMaxLevel.clear();
    EXPECT_EQ(c.GetMaxLevel(3), 0);
    EXPECT_EQ(c.skillMaxLevel, (std::vector<int>{0, 0, 0, 0}));
    c.CheckMaxLevel(4);
    EXPECT_EQ(savedGroup(2)["skillMaxLevel"][0], 4);
    c.skillMaxLevel[0] = 9;  // not saved: a lower level must not save it
    c.CheckMaxLevel(3);
    EXPECT_EQ(savedGroup(2)["skillMaxLevel"][0], 4);
}

TEST_F(SkillGroupProgressTest, AnIndexOutsideTheGroupIsRefusedWithAnError) {
    SkillGroup& a = group(Group::A);
    a.GainMat(7, 10);
    a.SkillLevelUp(-1);
    EXPECT_EQ(a.GetStarLevel(9), 0);
    EXPECT_EQ(a.GetSingleSkillData(9), nullptr);
    EXPECT_EQ(a.GetIcon(9), "");
    EXPECT_TRUE(
        run->harness->log().contains(engine::LogLevel::Error, "SkillGroup.GainMat: no group skill 7"));
}

}  // namespace
