/*
 * Steps a world at 60 frames a second and reads back the scale of pressed buttons and the colour
 * of a tweened shadow. Most tests call DoClick on a bare button; the last one goes the longer way,
 * from UIBase::OnView to injected clicks. DoClick records a button's resting scale in the table
 * behind btnScales, under a key made from name and height, and a later press is compared with that
 * record.
 */
#include <gtest/gtest.h>

#include "core/ui/UIBase.h"
#include "core/ui/VantoCustomExtion.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputInjector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace {

struct VantoTest : ::testing::Test {
    engine::Button& button(const char* name, float y, float scale = 1) {
        engine::SceneObject& o = world.createObject(name);
        o.transform().setLocalPosition({0, y, 0});
        o.transform().setLocalScale({scale, scale, scale});
        return *o.addComponent<engine::Button>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(1.0 / 60);
    }
    engine::World world;
};

TEST_F(VantoTest, APressShrinksTheButtonAndBringsItBack) {
    engine::Button& buy = button("BuySkillButton", -300, 2);
    VantoCustomExtion::DoClick(buy);
    frames(6);  // 0.1 s
    // The low point is nine tenths of the resting scale: 2 * 0.9 = 1.8.
    EXPECT_NEAR(buy.transform().localScale().x, 1.8f, 1e-4);
    frames(3);
    EXPECT_NEAR(buy.transform().localScale().x, 2, 1e-4);
    // The key is the name followed directly by the height, so the minus is the sign of -300 and
    // not a separator.
    EXPECT_EQ(VantoCustomExtion::btnScales().count("BuySkillButton-300"), 1u);
}

TEST_F(VantoTest, ASecondPressDuringTheAnimationDoesNothing) {
    engine::Button& buy = button("Buy", 10);
    VantoCustomExtion::DoClick(buy);
    frames(3);
    const float halfway = buy.transform().localScale().x;
    EXPECT_LT(halfway, 1);
    VantoCustomExtion::DoClick(buy);  // below its resting scale: ignored, the first animation goes on
    frames(3);
    // A restart at frame 3 would move the low point to frame 9, so 0.9 at frame 6 shows that the
    // first animation kept its timing.
    EXPECT_NEAR(buy.transform().localScale().x, 0.9f, 1e-4);
    frames(4);
    EXPECT_NEAR(buy.transform().localScale().x, 1, 1e-4);
}

TEST_F(VantoTest, ButtonsOfTheSameNameAtTheSameHeightShareARestingScale) {
    engine::Button& first = button("Close", 5, 1);
    engine::Button& second = button("Close", 5, 3);
    VantoCustomExtion::DoClick(first);
    frames(10);
    VantoCustomExtion::DoClick(second);  // its scale 3 differs from the recorded 1: no animation
    frames(3);
    EXPECT_EQ(second.transform().localScale().x, 3);
    // The second press found the first button's entry under the shared key and added none.
    EXPECT_EQ(VantoCustomExtion::btnScales().size(), 1u);
}

TEST_F(VantoTest, PressesAnimateWhileTheGameIsPaused) {
    engine::Button& buy = button("Buy", 0);
    // Scaled time stands still from here on, so the animation can reach its low point only by
    // counting unscaled time.
    world.clock().setTimeScale(0);
    VantoCustomExtion::DoClick(buy);
    frames(6);
    EXPECT_NEAR(buy.transform().localScale().x, 0.9f, 1e-4);
}

TEST_F(VantoTest, ShadowColourTweensToItsEnd) {
    engine::SceneObject& banner = world.createObject("Banner");
    banner.addComponent<engine::Text>();
    auto* shadow = banner.addComponent<engine::Shadow>();
    shadow->setEffectColor({0, 0, 0, 1});
    VantoCustomExtion::DOColor(*shadow, {1, 0, 0, 1}, 0.5f);
    // 15 of the 30 frames that 0.5 s takes; the bounds below are wide because the easing curve is
    // not pinned down.
    frames(15);
    EXPECT_GT(shadow->effectColor().r, 0.3f);  // on its way, eased
    EXPECT_LT(shadow->effectColor().r, 0.9f);
    frames(20);
    EXPECT_FLOAT_EQ(shadow->effectColor().r, 1);
    // The tween ends with its shadow.
    VantoCustomExtion::DOColor(*shadow, {0, 1, 0, 1}, 0.5f);
    frames(1);
    // The tween is one frame into its 30 when its target goes. The 40 frames after it run past the
    // planned end, and the test passes if none of them fails on the destroyed shadow.
    world.destroy(shadow);
    frames(40);
}

TEST_F(VantoTest, EveryButtonOfAShownPanelPlaysThePressUnlessTaggedCantScale) {
    engine::SceneObject& ui = world.createObject("UI");
    ui.addComponent<engine::Canvas>();
    engine::SceneObject& panel = world.createObject("UI_Shop", &ui);
    panel.addComponent<engine::RectTransform>();
    auto* base = panel.addComponent<UIBase>();
    auto makeButton = [&](const char* name, float x) -> engine::SceneObject& {
        engine::SceneObject& b = world.createObject(name, &panel);
        b.addComponent<engine::RectTransform>()->setAnchoredPosition({x, 0});
        b.addComponent<engine::Image>();
        b.addComponent<engine::Button>();
        return b;
    };
    engine::SceneObject& buy = makeButton("Buy", -200);
    engine::SceneObject& close = makeButton("Close", 200);
    close.setTag("CantScale");
    base->OnView();
    frames(1);
    engine::InputInjector input(world);
    ASSERT_TRUE(input.click("UI/UI_Shop/Buy"));
    frames(3);
    EXPECT_LT(buy.transform().localScale().x, 1);
    // The click has to be accepted, or the unchanged scale below would say nothing about the tag.
    ASSERT_TRUE(input.click("UI/UI_Shop/Close"));
    frames(3);
    EXPECT_EQ(close.transform().localScale().x, 1);
}

}  // namespace
