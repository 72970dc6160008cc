/*
 * Runs tweens on rectangles, images, shadows, outlines and canvas groups by stepping a world in
 * fixed amounts, and compares the values part way and at the end. No tween advances until frames()
 * steps the world. What a tween belongs to decides how it can be killed: anchored moves go with
 * the scene object, colour tweens with the component they recolour.
 */
#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class UiTweenTest : public ::testing::Test {
protected:
    void frames(int n) {
        // Eight steps make one second, and 0.125 is exact in binary, so the steps add up without
        // rounding.
        for (int i = 0; i < n; ++i) world.step(0.125);
    }

    World world;
    // The order of these members matters: node is made from world and rect from node.
    SceneObject& node = world.createObject("finger");
    RectTransform* rect = node.addComponent<RectTransform>();
};

TEST_F(UiTweenTest, AnchoredPositionBobsBackAndForthWithoutEnd) {
    rect->setAnchoredPosition({0, -5});
    // One run takes 0.75 s, or 6 frames, so 24 frames end two round trips back at -5.
    // setUpdate(true) keeps the tween moving while the time scale is 0.
    TweenHandle bob = tweenAnchorPos(*rect, {0, 0}, 0.75f).setLoops(-1, LoopType::Yoyo).setUpdate(true);
    world.clock().setTimeScale(0);
    frames(24);  // 3 s: four runs, there and back twice
    EXPECT_EQ(rect->anchoredPosition().y, -5);
    frames(3);
    EXPECT_GT(rect->anchoredPosition().y, -5);
    EXPECT_TRUE(bob.isPlaying());
}

TEST_F(UiTweenTest, AnchorAxesMoveSideBySideAndLandExactly) {
    rect->setAnchoredPosition({3, 4});
    tweenAnchorPosX(*rect, 103, 0.5f);
    tweenAnchorPosY(*rect, -46, 1);
    // x is done after 4 frames and y after 8, so x must hold at 103 while the other tween goes on
    // writing y.
    frames(8);
    EXPECT_EQ(rect->anchoredPosition(), Vec2(103, -46));
}

// The rectangle is the object's transform: killing the object's tweens stops the anchored move too,
// whether asked through the object, its transform or the rectangle.
TEST_F(UiTweenTest, KillingTheObjectsTweensStopsTheAnchoredMove) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        rect->setAnchoredPosition({});
        tweenAnchorPosY(*rect, -10, 1).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
        frames(4);
        const int killed = way == 0   ? Tweens::kill(&node)
                           : way == 1 ? Tweens::kill(node.transform())
                                      : Tweens::kill(rect);
        EXPECT_EQ(killed, 1);
        // The move was stopped half way to -10; had it lived on, these 4 frames would have taken
        // it to the end.
        frames(4);
        EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -5);
    }
}

TEST_F(UiTweenTest, FadeKeepsTheColourAndColourTweenLandsOnItsEnd) {
    auto* image = node.addComponent<Image>();
    image->setColor({0.2f, 0.4f, 0.6f, 1});
    tweenFade(*image, 0, 1).setEase(Ease::Linear);
    frames(4);
    EXPECT_EQ(image->color().r, 0.2f);
    EXPECT_FLOAT_EQ(image->color().a, 0.5f);
    frames(4);
    EXPECT_EQ(image->color(), Color(0.2f, 0.4f, 0.6f, 0));
    tweenColor(*image, Color{1, 0, 0, 1}, 0.5f);
    frames(4);
    EXPECT_EQ(image->color(), Color(1, 0, 0, 1));
}

TEST_F(UiTweenTest, ShadowAndOutlineColoursTween) {
    SceneObject& label = world.createObject("title");
    label.addComponent<Text>();
    auto* shadow = label.addComponent<Shadow>();
    auto* outline = label.addComponent<Outline>();
    shadow->setEffectColor({0, 0, 0, 1});
    outline->setEffectColor({1, 1, 1, 1});
    world.clock().setTimeScale(0);
    tweenColor(*shadow, Color{1, 0, 0, 0}, 0.5f).setUpdate(true).setEase(Ease::Linear);
    tweenColor(*outline, Color{0, 0, 1, 0}, 0.5f).setUpdate(true).setEase(Ease::Linear);
    frames(2);
    EXPECT_FLOAT_EQ(shadow->effectColor().r, 0.5f);
    EXPECT_FLOAT_EQ(outline->effectColor().a, 0.5f);
    frames(2);
    EXPECT_EQ(shadow->effectColor(), Color(1, 0, 0, 0));
    EXPECT_EQ(outline->effectColor(), Color(0, 0, 1, 0));
    EXPECT_FALSE(Tweens::isTweening(shadow));
}

TEST_F(UiTweenTest, CanvasGroupFadesAndItsTweenStopsWithIt) {
    auto* group = node.addComponent<CanvasGroup>();
    group->setAlpha(0);
    TweenHandle fade = tweenFade(*group, 1, 1).setEase(Ease::Linear);
    frames(4);
    EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
    // The group goes away half way through its fade, and the handle can still be asked afterwards.
    world.destroy(group);
    frames(8);
    EXPECT_FALSE(fade.isActive());
}

TEST_F(UiTweenTest, ColourTweensAreTheGraphicsNotTheObjects) {
    auto* image = node.addComponent<Image>();
    tweenFade(*image, 0, 1);
    tweenAnchorPos(*rect, {5, 5}, 1);
    // The count of 1 is the anchored move alone; the fade is still running and has to be killed
    // through the image.
    EXPECT_EQ(Tweens::kill(&node), 1);
    EXPECT_TRUE(Tweens::isTweening(image));
    EXPECT_EQ(Tweens::kill(image), 1);
}

}  // namespace
