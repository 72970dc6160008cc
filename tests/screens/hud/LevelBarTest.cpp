#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/config/GameConfig.h"
#include "core/config/GameConfigMgr.h"
#include "engine/time/Time.h"
#include "screens/hud/HudGame.h"

namespace {

// (level, x) of every icon, leftmost first.
std::vector<std::pair<int, float>> strip(const UI_LevelBar& bar) {
    std::vector<std::pair<int, float>> out;
    for (const auto& item : bar.LevelItems)
        out.emplace_back(item->LevelID, item->rect()->anchoredPosition().x);
    return out;
}

std::vector<std::pair<int, float>> expected(int first, int count, float x0) {
    std::vector<std::pair<int, float>> out;
    for (int k = 0; k < count; ++k) out.emplace_back(first + k, x0 + 100.0f * static_cast<float>(k));
    return out;
}

// The current level's icon stands at x = 0 with up to five earlier levels to its left.
TEST(LevelBarTest, TheStripIsCentredOnTheCurrentLevel) {
    for (const auto& [level, first] : {std::pair{1, 1}, std::pair{3, 1}, std::pair{12, 7}}) {
        HudGame game(level);
        ASSERT_TRUE(game.booted);
        const UI_LevelBar& bar = *game.main().uiLevelBar;
        EXPECT_EQ(bar.CurrentLevel, level);
        EXPECT_EQ(strip(bar), expected(first, 10, -100.0f * static_cast<float>(level - first))) << level;
        for (const auto& item : bar.LevelItems) {
            EXPECT_EQ(item->lvIconImage->gameObject().name(), std::to_string(item->LevelID));
            EXPECT_NEAR(item->lvIconImage->transform().localScale().x, item->LevelID == level ? 1.08f : 1,
                        1e-4f);
        }
    }
}

// Every fifth level is drawn as a boss: the boss sprite and no number.
TEST(LevelBarTest, EveryFifthLevelShowsTheBossWithoutANumber) {
    HudGame game(12);
    ASSERT_TRUE(game.booted);
    const auto& configured = *GameConfigMgr::Instance()->gameConfig();
    const auto boss = engine::Resources::load<engine::Sprite>(configured.BossLevelSprite);
    const auto normal = engine::Resources::load<engine::Sprite>(configured.NormalLevelSprite);
    for (const auto& item : game.main().uiLevelBar->LevelItems) {
        const bool isBoss = item->LevelID % 5 == 0;
        EXPECT_EQ(item->lvIconImage->sprite(), isBoss ? boss : normal) << item->LevelID;
        EXPECT_EQ(item->lvText->gameObject().activeSelf(), !isBoss) << item->LevelID;
        EXPECT_EQ(item->lvText->text(), std::to_string(item->LevelID));
        EXPECT_FALSE(item->buttonShown());
    }
}

// An advance slides the strip one icon left over a second of real time (also in a hit-stop), then the
// icon of level 17 joins on the right and that of level 7 leaves; a second advance within the slide
// is dropped; a step back slides it right again.
TEST(LevelBarTest, ALevelChangeSlidesTheStripByOneIcon) {
    HudGame game(12);
    ASSERT_TRUE(game.booted);
    UI_LevelBar& bar = *game.main().uiLevelBar;
    engine::Time::setTimeScale(0.3f);
    GameManager::Instance()->NextSceneLevel();
    EXPECT_EQ(game.player().currentSceneLevel, 13);
    EXPECT_EQ(bar.CurrentLevel, 13);
    EXPECT_TRUE(bar.isScrolling());
    game.frames(30);                                                        // half a second of real time
    EXPECT_LT(bar.LevelItems.front()->rect()->anchoredPosition().x, -510);  // under way
    EXPECT_GT(bar.LevelItems.front()->rect()->anchoredPosition().x, -590);
    bar.LeftScroll();  // dropped: the slide is still running
    EXPECT_EQ(bar.CurrentLevel, 13);
    game.frames(40);
    EXPECT_FALSE(bar.isScrolling());
    EXPECT_EQ(strip(bar), expected(8, 10, -500));
    engine::Time::setTimeScale(1);

    GameManager::Instance()->LastSceneLevel();
    EXPECT_EQ(game.player().currentSceneLevel, 12);
    EXPECT_EQ(bar.CurrentLevel, 12);
    game.seconds(1.2);
    EXPECT_EQ(strip(bar), expected(8, 10, -400));
    EXPECT_NEAR(bar.LevelItems[4]->lvIconImage->transform().localScale().x, 1.08f, 1e-4f);  // level 12
    bar.RightScoll();
    game.seconds(1.2);
    EXPECT_EQ(bar.CurrentLevel, 11);
}

// At level 1 there is no step back; while the strip is still short no icon leaves it.
TEST(LevelBarTest, NearTheStartTheStripOnlyGrows) {
    HudGame game(1);
    ASSERT_TRUE(game.booted);
    UI_LevelBar& bar = *game.main().uiLevelBar;
    bar.RightScoll();
    EXPECT_FALSE(bar.isScrolling());
    EXPECT_EQ(bar.CurrentLevel, 1);
    for (int i = 0; i < 3; ++i) {
        bar.LeftScroll();
        game.seconds(1.2);
    }
    EXPECT_EQ(bar.CurrentLevel, 4);
    EXPECT_EQ(strip(bar), expected(1, 13, -300));
}

// The strip ends at the last stage level: at the last but one the icon of the last level is the last
// icon, and an advance to it adds none past it.
TEST(LevelBarTest, TheStripEndsAtTheLastLevel) {
    const int last = 300;
    {
        HudGame game(last - 1);
        ASSERT_TRUE(game.booted);
        ASSERT_EQ(GameConfigMgr::Instance()->MaxSceneLevel(), last);
        UI_LevelBar& bar = *game.main().uiLevelBar;
        EXPECT_EQ(strip(bar), expected(last - 6, 7, -500));
        bar.LeftScroll();
        game.seconds(1.2);
        EXPECT_EQ(strip(bar), expected(last - 5, 6, -500));
    }
    HudGame game(last);
    ASSERT_TRUE(game.booted);
    EXPECT_EQ(strip(*game.main().uiLevelBar), expected(last - 5, 6, -500));
}

// After losing to the boss of level 10 and falling back to 9, the boss icon offers its challenge half
// a second later; pressing it between fights does nothing, during a stage fight it lifts the block,
// hides itself, and the next enemy death leads to the boss level.
TEST(LevelBarTest, ALostBossOffersItsChallengeOnTheStrip) {
    HudGame game(9, {{"failedBossLevel", 10}, {"maxPassedSceneLevel", 10}});
    ASSERT_TRUE(game.booted);
    UI_LevelBar& bar = *game.main().uiLevelBar;
    const auto boss = [&] {
        for (const auto& item : bar.LevelItems)
            if (item->LevelID == 10) return item;
        return std::shared_ptr<UI_LevelBar::LevelItem>();
    }();
    ASSERT_TRUE(boss);
    EXPECT_TRUE(boss->buttonShown());
    EXPECT_EQ(bar.GetBossLevelItem(), boss.get());

    // The offer is made again at a refresh, shown after half a second of real time.
    boss->challengeBossButton->gameObject().setActive(false);
    bar.RefreshLevelInfo();
    game.seconds(0.4);
    EXPECT_FALSE(boss->buttonShown());
    game.seconds(0.2);
    EXPECT_TRUE(boss->buttonShown());

    BattleManager& battle = *BattleManager::Instance();
    battle.ResetBattle();
    ASSERT_TRUE(game.input->click(boss->challengeBossButton->gameObject().path()));
    EXPECT_EQ(game.player().failedBossLevel, 10);
    EXPECT_TRUE(boss->buttonShown());

    battle.BeginBattle("Level_009");
    for (int i = 0; i < 600 && !battle.currentTargetEnemy; ++i) game.frames(1);
    ASSERT_TRUE(battle.currentTargetEnemy);
    ASSERT_TRUE(game.input->click(boss->challengeBossButton->gameObject().path()));
    EXPECT_EQ(game.player().failedBossLevel, -1);
    EXPECT_FALSE(boss->buttonShown());
    // The next enemy death ends the level's fight and the game goes on to the boss.
    battle.currentTargetEnemy->Status()->setCurHealth(0);
    battle.CheckDeath();
    for (int i = 0; i < 600 && game.player().currentSceneLevel != 10; ++i) game.frames(1);
    EXPECT_EQ(game.player().currentSceneLevel, 10);
    EXPECT_EQ(bar.CurrentLevel, 10);
}

}  // namespace
