// The hero-level panel on the real main screen, opened by name: the rank's icon and name, the hero's
// attack and health, the experience bar and the level-up button, and a press ending the fight.
#include <gtest/gtest.h>

#include "combat/fighter/CStatus.h"
#include "core/config/GameConfigMgr.h"
#include "engine/time/Time.h"
#include "screens/board/BoardGame.h"
#include "screens/main/UI_Lv.h"

namespace {

// Boots a whole game from a save record written to a temporary folder, opens the level panel on it
// and compares its widgets with the values the record implies. Each test calls start() first,
// since open(), runUntil() and warned() all go through the game it creates. Experience is saved as
// a running total, so the tests subtract the rank's starting 800 to get the bar's share.
class LvPanelTest : public ::testing::Test {
protected:
    // Rank 3 starts at 800 experience and needs 1100 more.
    void start(int rank, int exp) {
        engine::Json record = engine::Json::object();
        record["maxPassedSceneLevel"] = 12;
        record["currentSceneLevel"] = 12;
        record["level"] = rank;
        record["exp"] = exp;
        // The old game goes before the record is written, because one still running would save
        // over it. This matters when a test calls start() more than once.
        game.reset();
        BoardGame::writeRecord(folder.path(), record);
        game = std::make_unique<BoardGame>(folder.path());
        ASSERT_TRUE(game->start());
    }
    UI_Lv* open() {
        auto* panel = UIMgr::Instance()->OpenUI<UI_Lv>("UI_Lv");
        // Two frames let the opened panel run its own updates before a test reads it.
        game->harness->frames(2);
        return panel;
    }
    bool runUntil(const std::function<bool()>& condition, double seconds) {
        // The limit is given to the host in frames at 60 a second, so 0.2 seconds becomes 12
        // frames.
        return game->harness->host().runUntil(condition, static_cast<int>(seconds * 60));
    }
    int warned(std::string_view fragment) const {
        return game->harness->log().count(engine::LogLevel::Warning, fragment);
    }
    static BattleManager& battle() { return *BattleManager::Instance(); }

    // Declared before the game so that it is destroyed after it: the game's data folder outlives
    // the game.
    enginetest::TempFolder folder;
    std::unique_ptr<BoardGame> game;
};

TEST_F(LvPanelTest, ItShowsTheRankTheHerosStatusAndTheExperienceOfTheRank) {
    // 550 of the 1100 needed fills half the bar.
    start(3, 800 + 550);
    CStatus& status = *game->hero().Status();
    status.BaseAttack = 12.5;
    status.BaseHealth = 340;
    UI_Lv* panel = open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->lvIcon->sprite(), engine::Resources::load<engine::Sprite>("Sprites/Rank/rank_3"));
    EXPECT_EQ(panel->lvDesText->text(), "Skilled Hand");
    EXPECT_EQ(panel->statusText->text(), "ATK: 12.5  HP: 340");
    EXPECT_FLOAT_EQ(panel->expFillImage->fillAmount(), 0.5f);
    EXPECT_FALSE(panel->lvupButton->interactable());

    // The bar and the button follow the experience while the panel shows; the button at equality.
    GameManager::Instance()->GainExp(549);
    // 1350 + 549 = 1899 in total, which is 1099 into the rank and one point short.
    game->harness->frames(1);
    EXPECT_FLOAT_EQ(panel->expFillImage->fillAmount(), 1099.0f / 1100);
    EXPECT_FALSE(panel->lvupButton->interactable());
    GameManager::Instance()->GainExp(1);
    game->harness->frames(1);
    EXPECT_FLOAT_EQ(panel->expFillImage->fillAmount(), 1);
    EXPECT_TRUE(panel->lvupButton->interactable());
}

TEST_F(LvPanelTest, LevelUpEndsTheFightAMomentLaterAndTheNextFightStartsByItself) {
    // 800 + 1100 = 1900, exactly enough for the button to be usable as soon as the panel opens.
    start(3, 1900);
    // Enemies must be on the field first, or finding none after the press would prove nothing.
    ASSERT_TRUE(
        runUntil([] { return !battle().playerEnemyCtls.empty() && battle().isUnderGroupBattle(); }, 10));
    UI_Lv* panel = open();
    ASSERT_TRUE(panel->lvupButton->interactable());
    ASSERT_TRUE(game->input->click("UI/UI_Lv/Card/lvupButton"));
    const double pressed = engine::Time::realtimeSinceStartup();
    // Closed, not destroyed.
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(UIMgr::Instance()->FindUI<UI_Lv>("UI_Lv"), panel);
    // The fight must outlast these 0.3 seconds and then end within 0.2 more, which brackets the
    // delay before the finer check against LvUpDelay.
    game->harness->seconds(0.3);
    EXPECT_TRUE(battle().isUnderGroupBattle());
    EXPECT_FALSE(battle().playerEnemyCtls.empty());
    ASSERT_TRUE(runUntil([] { return !battle().isUnderGroupBattle(); }, 0.2));
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - pressed, UI_Lv::LvUpDelay, 0.03);
    EXPECT_TRUE(battle().playerEnemyCtls.empty());
    // No rank is raised by the panel; the stage comes back by itself.
    EXPECT_EQ(game->player().level, 3);
    EXPECT_TRUE(runUntil([] { return battle().isUnderGroupBattle(); }, 30));
}

TEST_F(LvPanelTest, WithoutARankRowOrAHeroTheTemplatesTextsStay) {
    struct Case {
        const char* what;
        int rank;
        bool hero;
        const char* warning;
    };
    for (const Case& c : {Case{"a rank past the table", 10, true, "no rank row for rank 10"},
                          Case{"no hero fighter", 3, false, "no hero fighter"}}) {
        SCOPED_TRACE(c.what);
        start(c.rank, 0);
        // Ten rows cover ranks 0 to 9, so rank 10 is the first without one.
        ASSERT_EQ(GameConfigMgr::Instance()->gameConfig()->levelInfos.size(), 10u);
        // Cleared after the game has started but before the panel opens, so the panel never sees a
        // hero.
        if (!c.hero) battle().playerCtl = nullptr;
        UI_Lv* panel = open();
        ASSERT_NE(panel, nullptr);
        // One warning, although open() has already run two frames: it is not repeated on each
        // frame.
        EXPECT_EQ(warned(c.warning), 1);
        const bool rankShown = c.rank < 10;
        // Without a rank row the icon is still rank_0; rank 3 must have replaced it.
        EXPECT_EQ(panel->lvIcon->sprite() == engine::Resources::load<engine::Sprite>("Sprites/Rank/rank_0"),
                  !rankShown);
        // The template leaves both texts empty for the panel to write.
        EXPECT_EQ(panel->lvDesText->text().empty(), !rankShown);
        EXPECT_EQ(panel->statusText->text().empty(), !c.hero);
        game->harness->frames(2);
    }
}

}  // namespace
