// The desktop host's drawing of the world, in this process on a software renderer: the battle camera
// shows the scenery with the hero and an enemy standing in front of it, and the skill preview's camera
// draws into its off-screen picture, which an image in a test panel shows. The pictures are written to
// the folder WUXIA_PICTURES names, when it is set, to be looked at.
#include <gtest/gtest.h>

#include <tuple>

#if WUXIA_HAVE_DESKTOP

#include "../combat/FightField.h"
#include "SoftwareScreen.h"
#include "core/config/GameConfigMgr.h"
#include "core/ui/UIMgr.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "screens/main/UI_Main.h"
#include "skills/SkillPreview.h"

namespace {

using enginetest::SoftwareScreen;

class DesktopWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!screen.ready() || !reference.ready()) GTEST_SKIP() << "no software renderer: " << SDL_GetError();
        // Past the opening pictures of a new game, on the main screen.
        field.frames(1);
        UIMgr::Instance()->OpenUI<UI_Main>("UI_Main");
        UIMgr::Instance()->CloseUI("UI_OP", true);
        std::tie(hero, enemy) = field.facing(2.5f);
        field.frames(120);  // the camera settles on the duel
    }
    // A fighter's middle on the screen, in picture pixels from the top-left corner.
    SDL_Rect around(const CControler* c, int w, int h) const {
        const engine::Vec3 p =
            engine::Camera::main()->worldToScreenPoint(c->rootBone->transform().position());
        return {static_cast<int>(p.x) - w / 2, screen.height() - static_cast<int>(p.y) - h / 2, w, h};
    }

    FightField field;
    SoftwareScreen screen, reference;
    CControler* hero = nullptr;
    CControler* enemy = nullptr;
};

TEST_F(DesktopWorldTest, TheFightShowsTheSceneryWithTheHeroAndTheEnemy) {
    screen.draw(field.harness.world());
    screen.keep("fight.png");
    // The same view without the fighters: what differs is where each of them stands.
    hero->gameObject().setActive(false);
    enemy->gameObject().setActive(false);
    reference.draw(field.harness.world());
    const SDL_Rect heroBox = around(hero, 120, 200), enemyBox = around(enemy, 120, 200);
    EXPECT_GT(screen.differing(reference, heroBox), 800);
    EXPECT_GT(screen.differing(reference, enemyBox), 800);
    EXPECT_LT(heroBox.x + heroBox.w / 2, enemyBox.x + enemyBox.w / 2) << "the hero stands left of the enemy";
    // Behind them the scenery: the upper part of the screen is an ink landscape, not a plain fill.
    EXPECT_GT(reference.colours({0, 120, screen.width(), 500}), 40);
}

TEST_F(DesktopWorldTest, ThePreviewCameraDrawsIntoAnImageOfATestPanel) {
    SkillPreview* preview = SkillPreview::Instance();
    preview->ShowSkill(GameConfigMgr::Instance()->FindSkillData("SkillA11"));
    preview->SetActive(true);
    // The test panel: a paper card over the board with the preview's picture in it.
    engine::World& world = field.harness.world();
    engine::SceneObject* ui = world.find("UI");
    ASSERT_NE(ui, nullptr);
    engine::SceneObject& panel = world.createObject("TestPanel", ui);
    panel.setLayer(5);
    auto* panelRect = panel.addComponent<engine::RectTransform>();
    panelRect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    panelRect->setSizeDelta({760, 760});
    panelRect->setAnchoredPosition({0, -400});
    panel.addComponent<engine::Image>()->setColor({0.95f, 0.9f, 0.8f, 1});
    engine::SceneObject& picture = world.createObject("Preview", &panel);
    picture.setLayer(5);
    auto* pictureRect = picture.addComponent<engine::RectTransform>();
    pictureRect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    pictureRect->setSizeDelta({680, 680});
    auto* raw = picture.addComponent<engine::RawImage>();
    raw->setTexture(engine::Resources::load<engine::RenderTexture>("Textures/SkillPreview"));
    ASSERT_NE(raw->texture(), nullptr);
    field.frames(20);  // into the move
    screen.draw(world);
    screen.keep("preview.png");
    raw->setTexture(nullptr);
    reference.draw(world);
    // The panel's picture: the display fighter mid-move on the paper; without the picture only paper.
    const auto corners = pictureRect->worldCorners();
    const SDL_Rect box{static_cast<int>(corners[0].x), screen.height() - static_cast<int>(corners[1].y),
                       static_cast<int>(corners[2].x - corners[0].x),
                       static_cast<int>(corners[1].y - corners[0].y)};
    EXPECT_GT(screen.differing(reference, box), 2000);
    EXPECT_EQ(reference.colours(box), 1);
    // The battle camera does not show the display fighter, nor the preview camera the duel.
    EXPECT_EQ(screen.differing(reference, around(hero, 120, 200)), 0);
}

}  // namespace

#endif  // WUXIA_HAVE_DESKTOP
