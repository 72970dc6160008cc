/*
 * Flies an orb from a given place to the money icon of the main screen and checks its path, its
 * end and the icon's pulse. The fixture builds the screen from a small prefab, and each test then
 * makes an orb and steps frames until the orb has destroyed itself. The orb's z angle and timeval
 * choose the side of the arc and the length of the straight flight before it.
 */
#include "core/MediaFixture.h"
#include "core/fx/EnemyDieEffect.h"
#include "core/ui/UIMgr.h"
#include "engine/ui/Canvas.h"

namespace {

class EnemyDieEffectTest : public MediaFixture {
protected:
    // The prefab must be written and the UI canvas must exist before OpenUI, since the icon is
    // looked up by its path below that canvas.
    EnemyDieEffectTest() {
        write("Prefabs/UI/UI_Main.json",
              R"({"name": "UI_Main", "components": [{"type": "UIBase", "Identity": "UI_Main"}],
            "children": [{"name": "Money", "position": [300, 1200, 0], "children": [{"name": "money_icon"}]}]})");
        world.createObject("UI").addComponent<engine::Canvas>();
        frame();
        UIMgr::Instance()->OpenUI<UIBase>("UI_Main");
        icon = world.find("UI/UI_Main/Money/money_icon");
    }
    // The orb is inactive while it is set up, so that its place, angle and timeval are in force
    // before the component starts.
    engine::SceneObject& orb(engine::Vec3 at, float angleZ, float timeval) {
        engine::SceneObject& o = world.createObject("PowerOrbSmallYellow");
        o.setActive(false);
        o.transform().setPosition(at);
        o.transform().setEulerAngles({0, 0, angleZ});
        o.transform().setLocalScale({100, 100, 100});
        o.addComponent<EnemyDieEffect>()->timeval = timeval;
        o.setActive(true);
        return o;
    }
    engine::SceneObject* icon = nullptr;
};

TEST_F(EnemyDieEffectTest, TheOrbArcsToTheMoneyIconThenPulsesIt) {
    ASSERT_NE(icon, nullptr);
    engine::SceneObject& o = orb({100, 300, 0}, 90, 0.2f);
    const engine::Ref<engine::SceneObject> alive(&o);
    const engine::Vec3 start = o.transform().position();
    frames(6);  // the straight phase: along its up, turned once more (90 + 90 degrees: downwards)
    EXPECT_LT(o.transform().position().y, start.y);
    EXPECT_EQ(o.getComponent<EnemyDieEffect>()->MarkNum(), 1);
    int flown = 0;
    // The Ref turns false when the orb is destroyed. The limit of 600 frames ends the loop for an
    // orb that does not arrive.
    while (alive && flown < 600) {
        frame();
        ++flown;
    }
    EXPECT_FALSE(alive);
    frames(3);
    EXPECT_GT(icon->transform().localScale().x, 1.0f);  // growing
    frames(30);
    EXPECT_NEAR(icon->transform().localScale().x, 1.0f, 1e-4);  // and back
}

TEST_F(EnemyDieEffectTest, AnOrbStartingAtTheIconGoesAtItsFirstArcStep) {
    // Half a unit from the icon and with a timeval of 0 there is no straight phase, so one frame
    // must be enough.
    engine::SceneObject& o = orb(icon->transform().position() + engine::Vec3{0.5f, 0, 0}, 200, 0);
    const engine::Ref<engine::SceneObject> alive(&o);
    frame();
    EXPECT_FALSE(alive);
}

TEST_F(EnemyDieEffectTest, TheArcBendsToTheSideOfItsAngle) {
    auto* up = orb({100, 300, 0}, 45, 0).getComponent<EnemyDieEffect>();
    auto* down = orb({100, 300, 0}, -100, 0).getComponent<EnemyDieEffect>();  // 260 degrees
    frame();                                                                  // decided at start
    EXPECT_EQ(up->MarkNum(), 1);
    EXPECT_EQ(down->MarkNum(), -1);
}

TEST_F(EnemyDieEffectTest, WithoutTheMainScreenTheOrbJustGoes) {
    UIMgr::Instance()->CloseUI("UI_Main", true);
    frame();
    engine::SceneObject& o = orb({100, 300, 0}, 90, 0);
    const engine::Ref<engine::SceneObject> alive(&o);
    frames(2);
    EXPECT_FALSE(alive);
}

}  // namespace
