// The story panel and the story tree as the window draws them, on a software renderer: a step page
// with its coin reward and two choices, and the tree after a few steps with its lines between the
// boxes. With WUXIA_PICTURES set the pictures are written there to be looked at.
#include <gtest/gtest.h>

#if WUXIA_HAVE_DESKTOP

#include "../features/story/StoryGame.h"
#include "SoftwareScreen.h"

namespace {

class StoryPicturesTest : public ::testing::Test {
protected:
    // The screen rectangle of an object, in picture pixels from the top-left corner.
    SDL_Rect boxOf(const engine::SceneObject& o) const {
        const auto corners = engine::rectTransformOf(o)->worldCorners();
        return {static_cast<int>(corners[0].x), screen.height() - static_cast<int>(corners[1].y),
                static_cast<int>(corners[2].x - corners[0].x), static_cast<int>(corners[1].y - corners[0].y)};
    }

    enginetest::TempFolder folder;
    StoryGame run{folder.path()};
    SoftwareScreen screen, reference;
};

TEST_F(StoryPicturesTest, AStepPageShowsItsTextRewardAndChoices) {
    if (!screen.ready()) GTEST_SKIP() << "no software renderer: " << SDL_GetError();
    ASSERT_TRUE(run.start({{"stepId", 3}, {"collectStoryReward", {"0_1"}}, {"saveCoin", "30"}}));
    ASSERT_TRUE(run.click(StoryGame::kStoryButton));
    run.game->harness->frames(2);
    UI_Story* panel = run.story();
    ASSERT_NE(panel, nullptr);
    screen.draw(run.game->harness->world());
    screen.keep("story-step.png");
    // Without the panel's texts the page differs where they stand: the title, the text and the labels.
    for (engine::Text* text : panel->gameObject().getComponentsInChildren<engine::Text>()) text->setText("");
    reference.draw(run.game->harness->world());
    for (const engine::SceneObject* part :
         {&panel->Title->gameObject(), &panel->storyText->gameObject(), &panel->btnPlayA->gameObject(),
          &panel->btnPlayB->gameObject(), panel->Reward_Coin.get()})
        EXPECT_GT(screen.differing(reference, boxOf(*part)), 100) << part->path();
    // The two choices are plates of two colours.
    EXPECT_NE(
        screen.at(boxOf(panel->btnPlayA->gameObject()).x + 20, boxOf(panel->btnPlayA->gameObject()).y + 40),
        screen.at(boxOf(panel->btnPlayB->gameObject()).x + 20, boxOf(panel->btnPlayB->gameObject()).y + 40));
}

TEST_F(StoryPicturesTest, AChoiceShowsItsResultAndTheContinueButton) {
    if (!screen.ready()) GTEST_SKIP() << "no software renderer: " << SDL_GetError();
    ASSERT_TRUE(run.start({{"stepId", 3}}));
    ASSERT_TRUE(run.click(StoryGame::kStoryButton));
    ASSERT_TRUE(run.click(StoryGame::kA));
    // Mid-flight the coins are on their way over the page.
    run.seconds(0.8);
    screen.draw(run.game->harness->world());
    screen.keep("story-coins.png");
    UI_Story* panel = run.story();
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(panel->gameObject().childCount(), 1) << "the coins fly under the panel, beside its card";
    run.seconds(StoryGame::kFlight);
    screen.draw(run.game->harness->world());
    screen.keep("story-result.png");
    panel->btnEnd->gameObject().setActive(false);
    reference.draw(run.game->harness->world());
    EXPECT_GT(screen.differing(reference, boxOf(panel->btnEnd->gameObject())), 1000);
}

TEST_F(StoryPicturesTest, TheTreeAfterAFewStepsDrawsLinesBetweenItsBoxes) {
    if (!screen.ready()) GTEST_SKIP() << "no software renderer: " << SDL_GetError();
    ASSERT_TRUE(run.start({{"stepId", 8}, {"collectStoryReward", {"0_1", "0_2", "0_3", "0_4", "0_5"}}}));
    ASSERT_TRUE(run.click(StoryGame::kStoryButton));
    ASSERT_TRUE(run.click(StoryGame::kTree));
    run.game->harness->frames(2);
    UI_StoryStruct* tree = run.tree();
    ASSERT_NE(tree, nullptr);
    // Dragged down a little, the lines follow the boxes.
    run.game->input->drag("UI/UI_StoryStruct/Frame/View", engine::Vec2{360, 900}, 8);
    run.game->harness->frames(2);
    screen.draw(run.game->harness->world());
    screen.keep("story-tree.png");
    EXPECT_NEAR(tree->linePanel->transform().position().y, tree->structMap->transform().position().y, 1e-3);
    tree->linePanel->gameObject().setActive(false);
    reference.draw(run.game->harness->world());
    EXPECT_GT(screen.differing(reference, boxOf(tree->scrollRect->gameObject())), 200);
}

}  // namespace

#endif  // WUXIA_HAVE_DESKTOP
