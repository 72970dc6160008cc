// The meridian panel as the window draws it, on a software renderer: the meditation tab mid-meditation
// with the hero over the glow, and the meridian tab with line 1 half open on its body figure. With
// WUXIA_PICTURES set the pictures are written there to be looked at.
#include <gtest/gtest.h>

#if WUXIA_HAVE_DESKTOP

#include "../features/story/StoryGame.h"
#include "SoftwareScreen.h"
#include "combat/fighter/CAcupoint.h"
#include "core/save/AdditionSaveData.h"
#include "features/acupoints/UI_Acupoints.h"
#include "features/acupoints/UI_AcupointsInfo.h"

namespace {

class MeridianPicturesTest : public ::testing::Test {
protected:
    void start(std::vector<PlayerAcupoint> lines, double power) {
        ASSERT_TRUE(run.start({{"maxPassedSceneLevel", 40}, {"currentSceneLevel", 40}}));
        auto& addition = *GameManager::Instance()->GetAdditionData();
        addition.playerAcupoints = lines;
        addition.acuPower = power;
        GameManager::Instance()->HeroAcupoint()->InitCAcupoionts(lines);
        ASSERT_TRUE(run.click("UI/UI_Main/BottomButtons/AcupointsButton"));
        run.game->harness->frames(2);
        panel = UIMgr::Instance()->FindUI<UI_Acupoints>("UI_Acupoints");
        ASSERT_NE(panel, nullptr);
    }
    SDL_Rect boxOf(const engine::SceneObject& o) const {
        const auto corners = engine::rectTransformOf(o)->worldCorners();
        return {static_cast<int>(corners[0].x), screen.height() - static_cast<int>(corners[1].y),
                static_cast<int>(corners[2].x - corners[0].x), static_cast<int>(corners[1].y - corners[0].y)};
    }

    enginetest::TempFolder folder;
    StoryGame run{folder.path()};
    SoftwareScreen screen, reference;
    UI_Acupoints* panel = nullptr;
};

TEST_F(MeridianPicturesTest, TheMeditationTabShowsTheHeroAndTheRestTime) {
    if (!screen.ready()) GTEST_SKIP() << "no software renderer: " << SDL_GetError();
    start({}, 120);
    ASSERT_TRUE(run.click("UI/UI_Acupoints/Frame/GainPowerPanel/DoGainPowerButton"));
    run.seconds(1);
    screen.draw(run.game->harness->world());
    screen.keep("meridians-meditation.png");
    ASSERT_NE(panel->HeroModel(), nullptr);
    // Without the hero and the texts the tab differs where they stand.
    panel->HeroModel()->setActive(false);
    for (engine::Text* text : panel->gameObject().getComponentsInChildren<engine::Text>()) text->setText("");
    reference.draw(run.game->harness->world());
    EXPECT_GT(screen.differing(reference, boxOf(panel->HeroParent->gameObject())), 500);
    EXPECT_GT(screen.differing(reference, boxOf(panel->RestTimeText->gameObject())), 50);
}

TEST_F(MeridianPicturesTest, TheMeridianTabShowsLineOneHalfOpen) {
    if (!screen.ready()) GTEST_SKIP() << "no software renderer: " << SDL_GetError();
    start({{1, 1}}, 40);
    ASSERT_TRUE(run.click("UI/UI_Acupoints/Frame/GainAcuButton"));
    run.game->harness->frames(2);
    screen.draw(run.game->harness->world());
    screen.keep("meridians-line.png");
    const UI_AcupointsInfo* map = panel->CurAcuMap();
    ASSERT_NE(map, nullptr);
    // An open point, the next one and a closed one look different.
    const auto centre = [this](const engine::Image* image) {
        const SDL_Rect box = boxOf(image->gameObject());
        return screen.at(box.x + box.w / 2, box.y + box.h / 2);
    };
    EXPECT_NE(centre(map->PointImage(0)), centre(map->PointImage(2)));
    EXPECT_NE(centre(map->PointImage(2)), centre(map->PointImage(3)));
    EXPECT_NE(centre(map->PointImage(0)), centre(map->PointImage(3)));
}

}  // namespace

#endif
