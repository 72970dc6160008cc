// The reward box hands over what it draws: inner-power material, fragments (which unlock a locked
// group skill at its cost) and equipment into the bag, then runs the caller's follow-up and closes.
#include <gtest/gtest.h>

#include "core/config/AwardConfig.h"
#include "core/save/AdditionSaveData.h"
#include "features/equipment/PlayerEquipment.h"
#include "screens/board/BoardGame.h"
#include "screens/rewards/UI_Reward.h"
#include "skills/SkillGroup.h"

namespace {

using Type = SkillGroupData::GroupType;

AwardConfig::LotteryData fragments(Type group, int place, int count) {
    AwardConfig::LotteryData row;
    row.GroupType = group;
    row.StarLevel = place;
    row.AwardCount = count;
    return row;
}

class RewardBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        BoardGame::writeRecord(folder.path(), engine::Json::object());
        game = std::make_unique<BoardGame>(folder.path());
        ASSERT_TRUE(game->start());
    }
    // Opens the box as a won boss level does; true when the follow-up ran once.
    bool open(const std::shared_ptr<AwardConfig>& award) {
        int finished = 0;
        UI_Reward* box = UIMgr::Instance()->OpenUI<UI_Reward>("UI_Reward");
        if (!box) return false;
        box->ShowReward(award, [&finished] { ++finished; });
        game->harness->frames(2);
        EXPECT_FALSE(box->gameObject().activeSelf());
        return finished == 1;
    }
    static SkillGroup& group(Type type) { return *GameManager::Instance()->GetSkillGroup(type); }
    static size_t bagSize() { return GameManager::Instance()->GetAdditionData()->shortageEquipments.size(); }

    enginetest::TempFolder folder;
    std::unique_ptr<BoardGame> game;
};

TEST_F(RewardBoxTest, ABoxGrantsItsMaterialItsGuaranteedDropAndItsDraws) {
    auto award = std::make_shared<AwardConfig>();
    award->buyMat = 2;
    award->hasMustDrop = true;
    award->dropInGroup = true;
    award->dropGroup = Type::B;
    award->dropStar = 1;
    award->dropNum = 8;  // group B's first skill costs 8 to unlock
    award->dropCount = 4;
    award->Lottery = {fragments(Type::C, 2, 1)};  // the three draws all land on C's second skill
    const int material = game->player().buyMat;
    ASSERT_EQ(group(Type::B).GetStarLevel(0), 0);

    ASSERT_TRUE(open(award));
    EXPECT_EQ(game->player().buyMat, material + 2);
    EXPECT_EQ(group(Type::B).GetStarLevel(0), 1);
    EXPECT_EQ(group(Type::B).GetCurMat(0), 0);
    EXPECT_EQ(group(Type::C).GetCurMat(1), 3);
    EXPECT_EQ(group(Type::C).GetStarLevel(1), 0);
    // Kept for the next start.
    const auto saved = game->savedRecord()["playerSkillGroups"][1]["skillStarLevel"];
    EXPECT_EQ(saved[0].get<int>(), 1);
}

TEST_F(RewardBoxTest, ABoxThatDropsAllGivesEveryRowItsCountAndPiecesGoToTheBag) {
    auto award = std::make_shared<AwardConfig>();
    award->DropAll = true;
    AwardConfig::LotteryData material;
    material.isBuyMat = true;
    material.AwardCount = 3;
    AwardConfig::LotteryData piece;
    piece.equipIdentity = "Bamboo_Armor";
    piece.equipLevel = QualityLevel::Blue;
    piece.AwardCount = 2;
    award->Lottery = {fragments(Type::A, 2, 4), material, piece};
    const int held = game->player().buyMat;
    const size_t bag = bagSize();

    ASSERT_TRUE(open(award));
    EXPECT_EQ(group(Type::A).GetCurMat(1), 4);
    EXPECT_EQ(game->player().buyMat, held + 3);
    ASSERT_EQ(bagSize(), bag + 2);
    EXPECT_EQ(GameManager::Instance()->GetAdditionData()->shortageEquipments.back(),
              PlayerEquipment("Bamboo_Armor", QualityLevel::Blue).GetSaveString());
}

TEST_F(RewardBoxTest, WithoutAnAwardTheFollowUpStillRunsAndNothingIsGiven) {
    const int held = game->player().buyMat;
    ASSERT_TRUE(open(nullptr));
    EXPECT_EQ(game->player().buyMat, held);
    EXPECT_EQ(group(Type::B).GetStarLevel(0), 0);
}

}  // namespace
