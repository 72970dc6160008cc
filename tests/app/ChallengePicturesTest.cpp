// The challenge panels as the window draws them, on a software renderer: the map panel on the second
// map with two stages won, and a challenge fight under way with the board covered. With WUXIA_PICTURES
// set the pictures are written there to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>

#if WUXIA_HAVE_DESKTOP

#include "../features/challenge/ChallengeGame.h"
#include "SoftwareScreen.h"
#include "features/challenge/UI_ChallengeEnemyInfo.h"

namespace {

class ChallengePicturesTest : public ChallengeGame {
protected:
    SDL_Rect boxOf(const engine::SceneObject& o) const {
        const auto corners = engine::rectTransformOf(o)->worldCorners();
        return {static_cast<int>(corners[0].x), screen.height() - static_cast<int>(corners[1].y),
                static_cast<int>(corners[2].x - corners[0].x), static_cast<int>(corners[1].y - corners[0].y)};
    }
    // A point of a stage plaque clear of its marks: near its top edge.
    auto plaque(const engine::SceneObject& o) const {
        const SDL_Rect box = boxOf(o);
        return screen.at(box.x + box.w / 2, box.y + box.h / 8);
    }

    SoftwareScreen screen, reference;
};

TEST_F(ChallengePicturesTest, TheMapPanelShowsTheWonStagesTheMarkerAndTheMapList) {
    if (!screen.ready()) GTEST_SKIP() << "no software renderer: " << SDL_GetError();
    start(120, {6, 2});
    openChallenge();
    game->harness->frames(2);
    screen.draw(game->harness->world());
    screen.keep("challenge-maps.png");
    const engine::SceneObject& strip = maps()->ChallengeGroup->gameObject();
    // A won stage's plaque and an open one's differ; the two open ones look alike.
    EXPECT_FALSE(plaque(*strip.child(0)) == plaque(*strip.child(3)));
    EXPECT_TRUE(plaque(*strip.child(3)) == plaque(*strip.child(4)));
    // Every stage button lies inside the screen's width.
    for (int i = 0; i < strip.childCount(); ++i) {
        const SDL_Rect box = boxOf(*strip.child(i));
        EXPECT_GE(box.x, 0) << i;
        EXPECT_LE(box.x + box.w, screen.width()) << i;
    }
}

TEST_F(ChallengePicturesTest, AChallengeFightRunsAboveTheCoveredBoard) {
    if (!screen.ready()) GTEST_SKIP() << "no software renderer: " << SDL_GetError();
    start(50, {}, {{{3, 2, 1, 0}, {2, 1, 0, 0}, {1, 0, 0, 0}}});
    enterStage(1);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(drag(gridSlot(i), rowSlot(i)));
    // Before the fight: the stage's enemies over it.
    game->harness->frames(2);
    screen.draw(game->harness->world());
    screen.keep("challenge-stage.png");
    EXPECT_TRUE(fight()->ui_challengeEnemyInfo->Enemy1->gameObject().activeSelf());
    press(battleButton);
    game->harness->seconds(4);
    ASSERT_TRUE(BattleManager::Instance()->isUnderGroupBattle());
    screen.draw(game->harness->world());
    screen.keep("challenge-fight.png");
    // The in-use mark stands over the row slot the hero plays.
    for (const auto& effect : fight()->UsingSlotEffects)
        if (effect->gameObject().activeSelf()) {
            const SDL_Rect mark = boxOf(effect->gameObject());
            bool over = false;
            for (const auto& slot : fight()->ui_Equipement->equipSlots) {
                const SDL_Rect box = boxOf(slot->gameObject());
                over = over || (std::abs((mark.x + mark.w / 2) - (box.x + box.w / 2)) <= 2 &&
                                std::abs((mark.y + mark.h / 2) - (box.y + box.h / 2)) <= 2);
            }
            EXPECT_TRUE(over);
        }
    // The cover shows over the row and the grid.
    const engine::SceneObject& cover = fight()->LockFrame->gameObject();
    ASSERT_TRUE(cover.activeSelf());
    fight()->LockFrame->gameObject().setActive(false);
    reference.draw(game->harness->world());
    EXPECT_GT(screen.differing(reference, boxOf(fight()->storageSkillGroup->gameObject())), 500);
    // Every row slot lies inside the screen's width.
    for (const auto& slot : fight()->ui_Equipement->equipSlots) {
        const SDL_Rect box = boxOf(slot->gameObject());
        EXPECT_GE(box.x, 0);
        EXPECT_LE(box.x + box.w, screen.width());
    }
}

}  // namespace

#endif
