// The meridian panel as the window draws it, on a software renderer: the meditation tab mid-meditation
// with the hero over the glow, the collected power flying to the counter as orbs, and the meridian tab
// with line 1 half open on its body figure. With
// WUXIA_PICTURES set the pictures are written there to be looked at.
#include <gtest/gtest.h>

#if WUXIA_HAVE_DESKTOP

#include "../features/story/StoryGame.h"
#include "SoftwareScreen.h"
#include "combat/fighter/CAcupoint.h"
#include "core/StoredMoment.h"
#include "core/save/AdditionSaveData.h"
#include "engine/fx/ParticleSystem.h"
#include "features/acupoints/AcupointEffect.h"
#include "features/acupoints/UI_Acupoints.h"
#include "features/acupoints/UI_AcupointsInfo.h"

namespace {

// Holds one running game and two pictures of it. The hero, glow and orb tests draw the scene into
// `screen`, take one thing out, draw it again into `reference` and count or compare the pixels
// that changed, so a difference can only come from what was removed. The meridian tab test
// compares points within a single picture.
class MeridianPicturesTest : public ::testing::Test {
protected:
    void start(std::vector<PlayerAcupoint> lines, double power) {
        ASSERT_TRUE(run.start({{"maxPassedSceneLevel", 40}, {"currentSceneLevel", 40}}));
        auto& addition = *GameManager::Instance()->GetAdditionData();
        // The same lines go to the saved data and to the hero's own acupoints, and both are set
        // before the click, so the panel opens on a state that agrees with itself.
        addition.playerAcupoints = lines;
        addition.acuPower = power;
        GameManager::Instance()->HeroAcupoint()->InitCAcupoionts(lines);
        ASSERT_TRUE(run.click("UI/UI_Main/BottomButtons/AcupointsButton"));
        run.game->harness->frames(2);
        panel = UIMgr::Instance()->FindUI<UI_Acupoints>("UI_Acupoints");
        ASSERT_NE(panel, nullptr);
    }
    // A world point of the interface (screen pixels) in picture pixels.
    std::pair<int, int> pixelOf(engine::Vec3 world) const {
        // World y counts up from the bottom and picture rows count down from the top: on a picture
        // 1280 high, y 1000 is row 280.
        return {static_cast<int>(world.x), screen.height() - static_cast<int>(world.y)};
    }
    SDL_Rect boxOf(const engine::SceneObject& o) const {
        const auto corners = engine::rectTransformOf(o)->worldCorners();
        // Corner 0 is the lower left, 1 the upper left and 2 the upper right. Corners from (100,
        // 200) to (300, 500) on a picture 1280 high give {100, 780, 200, 300}.
        return {static_cast<int>(corners[0].x), screen.height() - static_cast<int>(corners[1].y),
                static_cast<int>(corners[2].x - corners[0].x), static_cast<int>(corners[1].y - corners[0].y)};
    }

    // Declared before `run`, whose initializer reads its path; members are destroyed in reverse,
    // so the game goes first.
    enginetest::TempFolder folder;
    StoryGame run{folder.path()};
    SoftwareScreen screen, reference;
    // Borrowed from UIMgr and never deleted here; null until start() has opened the panel.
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
    // No frame runs between this and the second draw, so the panel has no update in which to write
    // its texts again.
    for (engine::Text* text : panel->gameObject().getComponentsInChildren<engine::Text>()) text->setText("");
    reference.draw(run.game->harness->world());
    EXPECT_GT(screen.differing(reference, boxOf(panel->HeroParent->gameObject())), 500);
    EXPECT_GT(screen.differing(reference, boxOf(panel->RestTimeText->gameObject())), 50);
}

TEST_F(MeridianPicturesTest, TheMeditationGlowShowsAroundTheSeatedHero) {
    if (!screen.ready()) GTEST_SKIP() << "no software renderer: " << SDL_GetError();
    start({}, 120);
    ASSERT_TRUE(run.click("UI/UI_Acupoints/Frame/GainPowerPanel/DoGainPowerButton"));
    run.seconds(1);
    engine::SceneObject* glowObject = panel->gameObject().findDeep("PowerupGlow");
    ASSERT_NE(glowObject, nullptr);
    auto* glow = glowObject->getComponent<engine::ParticleSystem>();
    // With no particles alive, clear() would change nothing and the comparison below would say
    // nothing about the glow.
    ASSERT_TRUE(glow && glow->isPlaying() && glow->particleCount() > 10);
    screen.draw(run.game->harness->world());
    glow->clear();
    reference.draw(run.game->harness->world());
    const auto [x, y] = pixelOf(glowObject->transform().position());
    // A 300 by 300 square centred on the glow: a centre at (360, 640) gives {210, 490, 300, 300}.
    EXPECT_GT(screen.differing(reference, {x - 150, y - 150, 300, 300}), 1000);
}

TEST_F(MeridianPicturesTest, CollectedPowerFliesToTheCounterAsBlueOrbsOverThePanel) {
    if (!screen.ready()) GTEST_SKIP() << "no software renderer: " << SDL_GetError();
    start({}, 120);
    ASSERT_TRUE(run.click("UI/UI_Acupoints/Frame/GainPowerPanel/DoGainPowerButton"));
    // A meditation long over by its stored start.
    GameManager::Instance()->GetAdditionData()->gainAcuPowerTime =
        std::to_string(StoredMoment::Parse(StoredMoment::Now())->addSeconds(-86400).toBinary());
    // The stored start now lies 86400 seconds, one day, back; a frame passes so that the panel can
    // take this in before GainButton is clicked.
    run.game->harness->frames(1);
    ASSERT_TRUE(run.click("UI/UI_Acupoints/Frame/GainPowerPanel/GainButton"));
    run.game->harness->frames(8);
    screen.draw(run.game->harness->world());
    screen.keep("meridians-orbs.png");
    const auto orbs = panel->Overlay->gameObject().getComponentsInChildren<AcupointEffect>();
    ASSERT_EQ(orbs.size(), static_cast<size_t>(UI_Acupoints::OrbCount));
    std::vector<std::pair<int, int>> newest;
    for (AcupointEffect* orb : orbs) {
        const auto* glow = orb->gameObject().getComponent<engine::ParticleSystem>();
        ASSERT_TRUE(glow && glow->particleCount() > 0);
        // The last particle in the list is sampled; back() needs a list that isn't empty, which
        // the check above ensures.
        newest.push_back(pixelOf(glow->particles().back().position));
        // Blue over the paper-coloured panel and whatever of it lies there.
        const Rgb c = screen.at(newest.back().first, newest.back().second);
        // A pixel of (90, 120, 160) passes, as 160 is over 150; a paper tone such as (230, 215,
        // 180) fails.
        EXPECT_GT(c.b, c.r + 60) << c.r << "," << c.g << "," << c.b;
    }
    // The sampled places are kept as pixel coordinates, so they still hold with the orbs switched
    // off. Each must then change colour, which shows that the blue came from an orb and not from
    // the panel beneath.
    for (AcupointEffect* orb : orbs) orb->gameObject().setActive(false);
    reference.draw(run.game->harness->world());
    for (const auto& [x, y] : newest) EXPECT_FALSE(screen.at(x, y) == reference.at(x, y)) << x << "," << y;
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
        // Reads the one pixel at the image's middle from the picture already drawn: a box at x 100
        // and 40 wide is read at x 120.
        const SDL_Rect box = boxOf(image->gameObject());
        return screen.at(box.x + box.w / 2, box.y + box.h / 2);
    };
    EXPECT_NE(centre(map->PointImage(0)), centre(map->PointImage(2)));
    EXPECT_NE(centre(map->PointImage(2)), centre(map->PointImage(3)));
    // The third pair needs its own check, since two colours that both differ from point 2 could
    // still equal each other.
    EXPECT_NE(centre(map->PointImage(0)), centre(map->PointImage(3)));
}

}  // namespace

#endif
