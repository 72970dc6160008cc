// The main screen's level and money texts, which its frame writes again only when what they show
// changes: each still follows its value, and a text something else wrote over is put right.
#include <gtest/gtest.h>

#include "core/Utils.h"
#include "screens/board/BoardGame.h"

namespace {

class MainTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        BoardGame::writeRecord(
            folder.path(), {{"maxPassedSceneLevel", 30}, {"currentSceneLevel", 12}, {"saveMoney", "123456"}});
        game = std::make_unique<BoardGame>(folder.path());
        ASSERT_TRUE(game->start());
        game->harness->frames(1);
    }
    UI_Main& main() const { return *game->main(); }
    enginetest::TempFolder folder;
    std::unique_ptr<BoardGame> game;
};

TEST_F(MainTextsTest, TheMoneyTextFollowsEveryChangeOfTheMoney) {
    EXPECT_EQ(main().moneytext->text(), "12.35e4");
    game->player().AddMoney(100);
    game->harness->frames(1);
    EXPECT_EQ(main().moneytext->text(), "12.36e4");
    // Changes smaller than the last digit shown, then back, then everything spent.
    for (const double change : {0.5, 1.0, -101.5, -1e9}) {
        if (change > 0)
            game->player().AddMoney(change);
        else
            game->player().SubMoney(-change);
        game->harness->frames(1);
        EXPECT_EQ(main().moneytext->text(), Utils::GetNumberString(game->player().GetMoney(), "0.00"))
            << "after a change of " << change;
    }
    EXPECT_EQ(game->player().GetMoney(), 0);
}

TEST_F(MainTextsTest, TheLevelTextFollowsTheLevelAndBothAreWrittenAgainOverAnotherText) {
    EXPECT_EQ(main().sceenLevelText->text(), "Stage 12");
    game->player().currentSceneLevel = 13;
    game->harness->frames(1);
    EXPECT_EQ(main().sceenLevelText->text(), "Stage 13");
    // Written over while the values stand still: the next frame writes them again.
    main().sceenLevelText->setText("?");
    main().moneytext->setText("?");
    game->harness->frames(1);
    EXPECT_EQ(main().sceenLevelText->text(), "Stage 13");
    EXPECT_EQ(main().moneytext->text(), "12.35e4");
}

}  // namespace
