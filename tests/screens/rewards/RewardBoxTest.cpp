// The reward box as a player meets it on the real main screen: the box drops in, taps (or a second of
// game time) present the cards, the result page lays them out, more draws come for an advert, and
// collecting hands over material, fragments and pieces, saves and runs the caller's follow-up.
#include <gtest/gtest.h>

#include "core/config/AwardConfig.h"
#include "core/config/CSVTableManager.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/AdditionSaveData.h"
#include "engine/platform/AdvertSystem.h"
#include "engine/platform/SimulatedAdvertService.h"
#include "engine/time/Time.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "features/equipment/PlayerEquipment.h"
#include "screens/board/BoardGame.h"
#include "screens/rewards/UI_Reward.h"
#include "screens/rewards/UI_Reward_Item.h"
#include "skills/SkillGroup.h"

namespace {

using Type = SkillGroupData::GroupType;

AwardConfig::LotteryData fragments(Type group, int place, int weight) {
    AwardConfig::LotteryData row;
    row.GroupType = group;
    row.StarLevel = place;
    row.AwardCount = weight;
    return row;
}
AwardConfig::LotteryData material(int weight) {
    AwardConfig::LotteryData row;
    row.isBuyMat = true;
    row.AwardCount = weight;
    return row;
}

constexpr const char* kTap = "UI/UI_Reward/WindowClick";
constexpr const char* kCollect = "UI/UI_Reward/ResultPage/btnGet";
constexpr const char* kMore = "UI/UI_Reward/ResultPage/btnGetOther";

class RewardBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        BoardGame::writeRecord(folder.path(), engine::Json::object());
        game = std::make_unique<BoardGame>(folder.path());
        ASSERT_TRUE(game->start());
    }
    // Opens the box as a won boss level does.
    UI_Reward* open(const std::shared_ptr<AwardConfig>& award) {
        UI_Reward* box = UIMgr::Instance()->OpenUI<UI_Reward>("UI_Reward");
        if (box) box->ShowReward(award, [this] { ++finished; });
        return box;
    }
    // Lets the box land, then taps until the result page shows.
    void tapToResult(UI_Reward& box) {
        game->harness->seconds(2.4);
        for (int i = 0; i < 40 && !box.ResultPage->activeSelf(); ++i) {
            game->input->click(kTap);
            game->harness->seconds(0.35);
        }
        ASSERT_TRUE(box.ResultPage->activeSelf());
    }
    int resultCards(UI_Reward& box) const {
        int n = 0;
        engine::SceneObject& grid = box.RewardGroup->gameObject();
        for (int i = 0; i < grid.childCount(); ++i)
            if (grid.child(i)->activeSelf() && !grid.child(i)->isDestroyPending()) ++n;
        return n;
    }
    static SkillGroup& group(Type type) { return *GameManager::Instance()->GetSkillGroup(type); }
    static size_t bagSize() { return GameManager::Instance()->GetAdditionData()->shortageEquipments.size(); }
    static bool paused() { return BattleManager::Instance()->isPauseBattle(); }
    engine::SimulatedAdvertService& adverts() const {
        return *game->harness->world().system<engine::AdvertSystem>().simulated();
    }

    enginetest::TempFolder folder;
    std::unique_ptr<BoardGame> game;
    int finished = 0;
};

TEST_F(RewardBoxTest, TheBoxLandsIgnoringTapsThenTapsAndSecondsPresentEveryCardAndCollectingGrantsAll) {
    auto award = std::make_shared<AwardConfig>();
    award->buyMat = 2;
    award->hasMustDrop = true;
    award->dropInGroup = true;
    award->dropGroup = Type::B;
    award->dropStar = 1;
    award->dropNum = 8;  // group B's first skill costs 8 to unlock
    award->dropCount = 4;
    award->Lottery = {fragments(Type::C, 2, 1)};  // the three draws all land on C's second skill
    const int held = game->player().buyMat;
    UI_Reward* box = open(award);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->_rewardDatas.size(), 3u);  // material, B1, C2 in that order
    EXPECT_TRUE(box->_rewardDatas[0].isBuyMat);
    EXPECT_EQ(box->_rewardDatas[1].Type, Type::B);
    EXPECT_EQ(box->_rewardDatas[2].rewardNum, 3);

    // The fight goes on for a second of real time, then the box covers it.
    game->harness->seconds(0.9);
    EXPECT_FALSE(paused());
    game->harness->seconds(0.2);
    EXPECT_TRUE(paused());
    // Until the box has landed (2.33 s) taps do nothing.
    game->input->click(kTap);
    game->harness->seconds(1.0);
    EXPECT_EQ(box->showIndex, 0);
    EXPECT_FALSE(box->BackGround->gameObject().activeSelf());
    game->harness->seconds(0.3);
    EXPECT_TRUE(box->BackGround->gameObject().activeSelf());

    // A tap opens the box for the first card; left alone, the next card comes 1 s after the first.
    game->input->click(kTap);
    game->harness->seconds(0.7);
    EXPECT_EQ(box->showIndex, 1);
    EXPECT_TRUE(box->AwardPart->activeSelf());
    const auto* big = box->AwardPart->child(0)->getComponent<UI_Reward_Item>();
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->rewardName->text(), "内力碎片");
    game->harness->seconds(1.7);
    EXPECT_EQ(box->showIndex, 2);
    game->input->click(kTap);  // a tap does not wait for the second
    game->harness->seconds(0.7);
    EXPECT_EQ(box->showIndex, 3);
    // After the last card the result page comes by itself, with one card per entry.
    game->harness->seconds(1.2);
    ASSERT_TRUE(box->ResultPage->activeSelf());
    game->harness->frames(1);
    EXPECT_EQ(resultCards(*box), 3);
    EXPECT_EQ(game->player().buyMat, held);  // nothing is given before collecting

    EXPECT_TRUE(game->input->click(kCollect));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(box->gameObject().activeSelf());
    EXPECT_EQ(game->player().buyMat, held + 2);
    EXPECT_EQ(group(Type::B).GetStarLevel(0), 1);
    EXPECT_EQ(group(Type::C).GetCurMat(1), 3);
    const auto saved = game->savedRecord()["playerSkillGroups"][1]["skillStarLevel"];
    EXPECT_EQ(saved[0].get<int>(), 1);
    // The panel manager no longer counts the hidden box as the top panel, so the main screen announces
    // the skill the fragments unlocked; once it is taken the fight runs again.
    EXPECT_NE(UIMgr::Instance()->TopUI.get(), box);
    game->harness->frames(2);
    const auto* announcement = UIMgr::Instance()->FindUI<UIBase>("UI_NewSkill");
    ASSERT_TRUE(announcement && announcement->gameObject().activeSelf());
    EXPECT_TRUE(paused());
    ASSERT_TRUE(game->input->click("UI/UI_NewSkill/Card/uiGetButton"));
    game->harness->frames(2);
    EXPECT_FALSE(paused());
}

TEST_F(RewardBoxTest, ACardLeftAloneWaitsOneSecondOfGameTimeWhileTheBoxMovesOnRealTime) {
    auto award = std::make_shared<AwardConfig>();
    award->DropAll = true;
    award->Lottery = {fragments(Type::A, 1, 1), fragments(Type::B, 2, 1)};
    UI_Reward* box = open(award);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->_rewardDatas.size(), 2u);
    game->harness->seconds(2.4);
    ASSERT_TRUE(game->input->click(kTap));
    // The game slowed (a hit-stop's slow motion, say): the box still moves on real time, while the card
    // waits a second of game time. The harness counts game seconds, here twice as many real ones.
    engine::Time::setTimeScale(0.5f);
    game->harness->seconds(0.35);  // 0.7 s of real time: the card has risen
    EXPECT_EQ(box->showIndex, 1);
    game->harness->seconds(0.8);  // 1.6 s of real time, 0.85 s of game time since the card rose
    EXPECT_EQ(box->showIndex, 1);
    game->harness->seconds(0.4);
    EXPECT_EQ(box->showIndex, 2);
    engine::Time::setTimeScale(1);
}

TEST_F(RewardBoxTest, ThreeUnitsOfAPieceAreThreePiecesAndAFragmentCardOpensASkillItAlreadyPaysFor) {
    auto award = std::make_shared<AwardConfig>();
    award->DropAll = true;
    award->dropCount = 1;  // ignored when everything drops
    AwardConfig::LotteryData piece;
    piece.equipIdentity = "Bamboo_Armor";
    piece.equipLevel = QualityLevel::Blue;
    piece.GroupType = Type::C;
    piece.StarLevel = 5;
    piece.AwardCount = 3;
    award->Lottery = {fragments(Type::A, 2, 4), material(3), piece};
    // Group B's first skill already holds its unlock cost without having been raised.
    group(Type::B).skillStarMats[0] = 8;
    award->hasMustDrop = true;
    award->dropInGroup = true;
    award->dropGroup = Type::B;
    award->dropStar = 1;
    award->dropNum = 2;
    const int held = game->player().buyMat;
    const size_t bag = bagSize();
    UI_Reward* box = open(award);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->_rewardDatas.size(), 4u);  // guaranteed entry kept beside every row
    tapToResult(*box);
    EXPECT_EQ(group(Type::B).GetStarLevel(0), 1);  // as soon as its card showed
    ASSERT_TRUE(game->input->click(kCollect));
    EXPECT_EQ(group(Type::A).GetCurMat(1), 4);
    EXPECT_EQ(group(Type::B).GetCurMat(0), 2);  // onto the star-1 skill
    EXPECT_EQ(game->player().buyMat, held + 3);
    ASSERT_EQ(bagSize(), bag + 3);
    EXPECT_EQ(GameManager::Instance()->GetAdditionData()->shortageEquipments.back(),
              PlayerEquipment("Bamboo_Armor", QualityLevel::Blue).GetSaveString());
}

TEST_F(RewardBoxTest, DrawTablesMergeMaterialKeepTheGuaranteedEntryAndSkipEmptyDraws) {
    struct Case {
        const char* name;
        AwardConfig config;
        std::vector<std::pair<int, int>> expected;  // (skill place, count) in order
    };
    AwardConfig materialBox;
    materialBox.buyMat = 5;
    materialBox.dropCount = 2;
    materialBox.Lottery = {material(1)};
    AwardConfig all;
    all.DropAll = true;
    all.dropCount = 50;
    all.hasMustDrop = true;
    all.dropInGroup = true;
    all.dropGroup = Type::C;
    all.dropStar = 4;
    all.dropNum = 2;
    all.Lottery = {fragments(Type::A, 1, 3), fragments(Type::B, 2, 1)};
    AwardConfig nothing;
    nothing.dropCount = 6;
    nothing.Lottery = {fragments(Type::A, 1, 0)};
    AwardConfig same;
    same.dropCount = 2;
    same.Lottery = {fragments(Type::B, 3, 1)};
    for (Case c : {Case{"material 5 and two material draws", materialBox, {{0, 7}}},
                   Case{"drop all", all, {{1, 3}, {2, 1}, {4, 2}}}, Case{"all weights 0", nothing, {}},
                   Case{"two draws of one skill", same, {{3, 2}}}}) {
        std::optional<RewardData> drop;
        const auto entries = UI_Reward::DrawEntries(c.config, &drop);
        ASSERT_EQ(entries.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].groupIndex, c.expected[i].first) << c.name << " " << i;
            EXPECT_EQ(entries[i].rewardNum, c.expected[i].second) << c.name << " " << i;
        }
        EXPECT_EQ(drop.has_value(), c.config.hasMustDrop) << c.name;
    }

    // Nine cards fit three columns, ten take four.
    const float w = 1080;
    EXPECT_EQ(UI_Reward::GridFor(9, w).columns, 3);
    EXPECT_FLOAT_EQ(UI_Reward::GridFor(9, w).cellWidth, (w - 120) / 3);
    EXPECT_EQ(UI_Reward::GridFor(10, w).columns, 4);
    EXPECT_FLOAT_EQ(UI_Reward::GridFor(10, w).cellWidth, (w - 140) / 4);
}

TEST_F(RewardBoxTest, AnEmptyBoxStillPlaysAndItsFirstTapShowsAnEmptyResultPage) {
    auto award = std::make_shared<AwardConfig>();
    award->dropCount = 3;
    award->Lottery = {fragments(Type::A, 1, 0)};
    UI_Reward* box = open(award);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->_rewardDatas.empty());
    game->harness->seconds(2.4);
    game->input->click(kTap);
    game->harness->frames(2);
    EXPECT_TRUE(box->ResultPage->activeSelf());
    EXPECT_EQ(resultCards(*box), 0);
    ASSERT_TRUE(game->input->click(kCollect));
    EXPECT_EQ(finished, 1);
}

TEST_F(RewardBoxTest, ShippedEquipmentRowsNeverMergeIntoAFragmentEntry) {
    // The boss boxes with equipment in their lottery, drawn beside a guaranteed A-1 fragment entry.
    for (const char* boss : {"Boss_080", "Boss_145", "Boss_215", "Boss_280"}) {
        const auto shipped = GameConfigMgr::Instance()->FindAwardConfig(boss);
        ASSERT_NE(shipped, nullptr) << boss;
        shipped->LoadTable();
        for (const auto& row : shipped->Lottery) {
            if (row.equipIdentity.empty()) continue;
            AwardConfig box;
            box.hasMustDrop = true;
            box.dropInGroup = true;
            box.dropGroup = Type::A;
            box.dropStar = 1;
            box.dropNum = 4;
            box.buyMat = 1;
            box.dropCount = 3;
            box.Lottery = {row};
            const auto entries = UI_Reward::DrawEntries(box, nullptr);
            ASSERT_EQ(entries.size(), 3u) << boss << " " << row.equipIdentity;
            const auto piece = std::find_if(entries.begin(), entries.end(),
                                            [](const RewardData& e) { return !e.equipIdentity.empty(); });
            ASSERT_NE(piece, entries.end()) << boss << " " << row.equipIdentity;
            EXPECT_EQ(piece->rewardNum, 2) << boss << " " << row.equipIdentity;
        }
    }
}

TEST_F(RewardBoxTest, AFinishedAdvertAddsTwoMarkedExtraCardsAndAnyOtherEndAddsNothing) {
    auto award = std::make_shared<AwardConfig>();
    award->showOtherReward = true;
    award->dropCount = 2;
    award->Lottery = {fragments(Type::A, 1, 1), fragments(Type::A, 2, 1), fragments(Type::B, 1, 1)};
    UI_Reward* box = open(award);
    ASSERT_NE(box, nullptr);
    tapToResult(*box);
    const size_t drawn = box->_rewardDatas.size();
    const int cards = resultCards(*box);

    adverts().setReady(false);  // none can show: the toast, nothing asked
    EXPECT_TRUE(game->input->click(kMore));
    adverts().setReady(true);
    for (auto end : {engine::AdvertResult::Failed, engine::AdvertResult::Skipped}) {
        adverts().setResult(end);
        EXPECT_TRUE(game->input->click(kMore));
        game->harness->seconds(0.5);
    }
    EXPECT_EQ(box->_rewardDatas.size(), drawn);
    EXPECT_TRUE(box->btnGetOther->gameObject().activeSelf());

    adverts().setResult(engine::AdvertResult::Finished);
    EXPECT_TRUE(game->input->click(kMore));
    game->harness->seconds(0.5);
    EXPECT_FALSE(box->btnGetOther->gameObject().activeSelf());
    int extraUnits = 0;
    for (size_t i = drawn; i < box->_rewardDatas.size(); ++i) extraUnits += box->_rewardDatas[i].rewardNum;
    EXPECT_EQ(extraUnits, 2 + GameManager::Instance()->GetAcuTreasureAddition());
    game->harness->frames(1);
    const int extraCards = resultCards(*box) - cards;
    EXPECT_EQ(extraCards, static_cast<int>(box->_rewardDatas.size() - drawn));
    engine::SceneObject& grid = box->RewardGroup->gameObject();
    for (int i = grid.childCount() - extraCards; i < grid.childCount(); ++i)
        EXPECT_TRUE(grid.child(i)->getComponent<UI_Reward_Item>()->OtherReward->activeSelf());
}

TEST_F(RewardBoxTest, WithoutAConfigurationTheFollowUpRunsAtOnceAndTheFightIsNeverCovered) {
    const int held = game->player().buyMat;
    UI_Reward* box = open(nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(box->gameObject().activeSelf());
    game->harness->seconds(1.5);
    EXPECT_FALSE(paused());
    EXPECT_EQ(game->player().buyMat, held);
}

}  // namespace
