// The tutorials as the window draws them, on a software renderer: the first tutorial's first drag over
// the merge board, and the meridian tutorial over the meridian panel, its finger and bubble drawn above
// the panel's hero. With WUXIA_PICTURES set the pictures are written there to be looked at.
#include <gtest/gtest.h>

#if WUXIA_HAVE_DESKTOP

#include "../features/story/StoryGame.h"
#include "SoftwareScreen.h"
#include "features/acupoints/UI_Acupoints.h"
#include "tutorials/guides/GuidePanel.h"

namespace {

class GuidePicturesTest : public ::testing::Test {
protected:
    SDL_Rect boxOf(const engine::SceneObject& o) const {
        const auto corners = engine::rectTransformOf(o)->worldCorners();
        return {static_cast<int>(corners[0].x), screen.height() - static_cast<int>(corners[1].y),
                static_cast<int>(corners[2].x - corners[0].x), static_cast<int>(corners[1].y - corners[0].y)};
    }
    GuidePanel* guide() const { return dynamic_cast<GuidePanel*>(UIMgr::Instance()->TopUI.get()); }
    // The finger and the bubble are drawn where they stand: hidden, the picture differs there.
    void expectFingerAndBubbleDrawn() {
        GuidePanel* g = guide();
        ASSERT_NE(g, nullptr);
        g->Thumb->gameObject().setActive(false);
        g->hintRect->gameObject().setActive(false);
        reference.draw(run.game->harness->world());
        EXPECT_GT(screen.differing(reference, boxOf(g->Thumb->gameObject())), 300);
        EXPECT_GT(screen.differing(reference, boxOf(g->hintRect->gameObject())), 1000);
    }

    enginetest::TempFolder folder;
    StoryGame run{folder.path()};
    SoftwareScreen screen, reference;
};

TEST_F(GuidePicturesTest, TheFirstTutorialsFirstDragLeavesTheBoardOpen) {
    if (!screen.ready()) GTEST_SKIP() << "no software renderer: " << SDL_GetError();
    ASSERT_TRUE(run.start({{"saveMoney", "100"},
                           {"curGuideState", 0},
                           {"shortageLevel", 5},
                           {"maxPassedSceneLevel", 1},
                           {"currentSceneLevel", 1}}));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(run.click("UI/UI_Guide1/buyButton"));
    run.seconds(0.6);  // the finger halfway along the drag
    screen.draw(run.game->harness->world());
    screen.keep("guide-first-drag.png");
    // The mask darkens the fight, not the storage: without it only the fight changes.
    GuidePanel* g = guide();
    ASSERT_NE(g, nullptr);
    engine::SceneObject* mask = g->gameObject().find("bottomMaskBg");
    ASSERT_NE(mask, nullptr);
    mask->setActive(false);
    reference.draw(run.game->harness->world());
    mask->setActive(true);
    const UI_Main* main = run.game->main();
    EXPECT_EQ(screen.differing(reference, boxOf(main->storageSkillGroup->gameObject())), 0);
    EXPECT_GT(screen.differing(reference, boxOf(main->uiLevelBar->gameObject())), 1000);
    expectFingerAndBubbleDrawn();
}

TEST_F(GuidePicturesTest, TheMeridianTutorialDrawsAboveItsPanel) {
    if (!screen.ready()) GTEST_SKIP() << "no software renderer: " << SDL_GetError();
    std::filesystem::create_directories(folder.path() / "Save");
    engine::Files::writeText(folder.path() / "Save" / "additionData.json",
                             R"(0{"conditionGuideState":["BossButtonGuide"]})");
    ASSERT_TRUE(run.start({{"maxPassedSceneLevel", 29}, {"currentSceneLevel", 29}}));
    GameManager::Instance()->NextSceneLevel();
    run.game->harness->frames(1);
    ASSERT_NE(guide(), nullptr);
    ASSERT_TRUE(run.click("UI/UI_OpenAcupointGuide/AcupointsButton"));
    run.seconds(0.5);
    auto* panel = UIMgr::Instance()->FindUI<UI_Acupoints>("UI_Acupoints");
    ASSERT_NE(panel, nullptr);
    screen.draw(run.game->harness->world());
    screen.keep("guide-meridians.png");
    // The tutorial's veil lies over the panel's hero: without the tutorial the hero is drawn brighter.
    guide()->gameObject().setActive(false);
    reference.draw(run.game->harness->world());
    guide()->gameObject().setActive(true);
    EXPECT_GT(screen.differing(reference, boxOf(panel->HeroParent->gameObject())), 1000);
    expectFingerAndBubbleDrawn();
}

}  // namespace

#endif
