// The inner-power panel, opened from the skill book with the pointer: its material against the cost, the
// level-up that lifts the tiles below the new level, and the button's rest of 1.5 s of real time.
#include "SkillBookGame.h"
#include "core/text/ExtensionLan.h"
#include "engine/time/Time.h"

namespace {

class InnerPowerTest : public SkillBookGame {
protected:
    UI_Quality* openPanel() {
        if (!openBook()) return nullptr;
        EXPECT_TRUE(click("UI/UI_Skills/Card/BuyLevel"));
        return shown<UI_Quality>("UI_Quality");
    }
    static constexpr const char* kButton = "UI/UI_Quality/Card/buttonBuyLevelUp";
};

TEST_F(InnerPowerTest, TwoOfThreeShowsTheShortfallAndAButtonThatDoesNothing) {
    start(plain(), engine::Json{{"buyLevel", 2}, {"buyMat", 2}});
    UI_Quality* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(top(), "UI_Quality");
    EXPECT_EQ(text(panel->LvText), "2");
    EXPECT_EQ(text(panel->MatText), "2/3");
    EXPECT_EQ(text(panel->MatText2), ExtensionLan::Lan("材料不足"));
    EXPECT_NEAR(fill(panel->MatFill), 2.0f / 3, 1e-6);
    EXPECT_FALSE(panel->buttonBuyLevelUp->interactable());
    ASSERT_TRUE(click(kButton));
    EXPECT_EQ(player().buyLevel, 2);
    EXPECT_EQ(player().buyMat, 2);
    EXPECT_FALSE(active(panel->lvUpEffect.get()));
    // Back on the book, which stays over the paused fight.
    ASSERT_TRUE(click("UI/UI_Quality/Card/backButton"));
    EXPECT_EQ(shown<UI_Quality>("UI_Quality"), nullptr);
    EXPECT_EQ(top(), "UI_Skills");
    EXPECT_TRUE(paused());
}

TEST_F(InnerPowerTest, APressWithThreeRaisesTheLevelLiftsAndPacksTheLowerTilesAndRestsTheButton) {
    std::vector<std::string> storage(10, "Null"), equipped(5, "Null");
    storage[1] = "A,1";
    storage[2] = "B,2";
    storage[4] = "A,4";
    equipped[1] = "A,2";
    equipped[3] = "A,5";
    start(plain(),
          engine::Json{{"buyLevel", 2}, {"buyMat", 3}, {"playerSkills", storage}, {"equipSkills", equipped}});
    UI_Quality* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(text(panel->MatText), "3/3");
    EXPECT_EQ(text(panel->MatText2), "3/3");
    ASSERT_TRUE(panel->buttonBuyLevelUp->interactable());

    ASSERT_TRUE(game->input->click(kButton));
    const double pressed = engine::Time::realtimeSinceStartup();
    EXPECT_EQ(player().buyLevel, 3);
    EXPECT_EQ(player().buyMat, 0);
    EXPECT_EQ(text(panel->LvText), "3");
    EXPECT_EQ(text(panel->MatText), "0/3");
    EXPECT_TRUE(active(panel->lvUpEffect.get()));
    EXPECT_TRUE(panel->inLevelUpCD);
    EXPECT_FALSE(panel->buttonBuyLevelUp->interactable());
    const std::vector<std::string> grid{"A,3",  "B,3",  "A,4",  "Null", "Null",
                                        "Null", "Null", "Null", "Null", "Null"};
    const std::vector<std::string> row{"A,3", "A,5", "Null", "Null", "Null"};
    EXPECT_EQ(game->storage().ToSaveData(), grid);
    EXPECT_EQ(game->row().ToSaveData(), row);
    EXPECT_EQ(game->savedList("playerSkills"), grid);
    EXPECT_EQ(game->savedList("equipSkills"), row);
    EXPECT_EQ(game->savedRecord()["buyLevel"], 3);

    // Material enough again, but the button rests: neither a press nor the handler raises the level.
    player().buyMat = 3;
    game->harness->frames(60);
    ASSERT_TRUE(click(kButton));
    EXPECT_EQ(player().buyLevel, 3);
    panel->BuyLevelUp();
    EXPECT_EQ(player().buyLevel, 3);
    EXPECT_EQ(player().buyMat, 3);
    // The rest is real time: a slowed game does not lengthen it.
    engine::Time::setTimeScale(0.3f);
    while (panel->inLevelUpCD && engine::Time::realtimeSinceStartup() - pressed < 3) game->harness->frames(1);
    engine::Time::setTimeScale(1);
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - pressed, UI_Quality::LevelUpRestSeconds, 0.05);
    EXPECT_TRUE(panel->buttonBuyLevelUp->interactable());
    ASSERT_TRUE(click(kButton));
    EXPECT_EQ(player().buyLevel, 4);
    EXPECT_EQ(player().buyMat, 0);

    // After the rest the button is usable again even when the next level is not affordable; a press
    // then does nothing.
    game->harness->seconds(1.6);
    EXPECT_TRUE(panel->buttonBuyLevelUp->interactable());
    ASSERT_TRUE(click(kButton));
    EXPECT_EQ(player().buyLevel, 4);

    // The book shows the new level when the panel goes back to it.
    ASSERT_TRUE(click("UI/UI_Quality/Card/backButton"));
    EXPECT_EQ(text(UIMgr::Instance()->FindUI<UI_Skills>("UI_Skills")->buyLevelText), "4");
}

TEST_F(InnerPowerTest, TheLastLevelShowsItAndCannotBeRaised) {
    start(plain(), engine::Json{{"buyMat", 9}});
    const int lastLevel = GameConfigMgr::Instance()->MaxBuyLevel();
    for (const int level : {lastLevel - 1, lastLevel}) {
        player().buyLevel = level;
        player().buyMat = 9;
        UI_Quality* panel = openPanel();
        ASSERT_NE(panel, nullptr);
        const bool atLast = level == lastLevel;
        EXPECT_EQ(text(panel->MatText), atLast ? ExtensionLan::Lan("最高等级") : "9/3") << level;
        EXPECT_EQ(text(panel->MatText2), atLast ? ExtensionLan::Lan("最高等级") : "9/3") << level;
        EXPECT_EQ(panel->buttonBuyLevelUp->interactable(), !atLast) << level;
        ASSERT_TRUE(click(kButton));
        EXPECT_EQ(player().buyLevel, lastLevel) << level;
        EXPECT_EQ(player().buyMat, atLast ? 9 : 6) << level;
        ASSERT_TRUE(click("UI/UI_Quality/Card/backButton"));
        ASSERT_TRUE(click("UI/UI_Skills/Card/backButton"));
    }
}

}  // namespace
