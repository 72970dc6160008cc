/*
 * Steps a world in frames of 1/60 s and checks two components that animate their object's scale:
 * one grows from 0 to 1 and later removes the object, the other swells past 1 and settles back.
 * Frame counts stand for time, so 6 frames are 0.1 s.
 */
#include <gtest/gtest.h>

#include "core/fx/ReboundEffect.h"
#include "core/fx/Zoom.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

namespace {

struct SmallComponents : ::testing::Test {
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(1.0 / 60);
    }
    engine::World world;
};

TEST_F(SmallComponents, ZoomPopsInAndRemovesItsObjectAfterItsTime) {
    std::vector<std::string> errors;
    engine::SceneObject* proto = engine::Resources::buildTemplate(
        engine::Json::parse(R"({"name": "Pop", "components": [{"type": "Zoom", "destroyTime": 0.5}]})"),
        "Pop", &errors);
    ASSERT_NE(proto, nullptr);
    engine::SceneObject* pop = world.instantiate(*proto);
    const engine::Ref<engine::SceneObject> alive(pop);
    EXPECT_EQ(pop->transform().localScale().x, 0);
    // 15 frames are 0.25 s, when the scale has reached 1; 25 are about 0.42 s, short of the 0.5 s
    // limit; 35 are about 0.58 s, past it.
    frames(15);
    EXPECT_FLOAT_EQ(pop->transform().localScale().x, 1);
    frames(10);
    EXPECT_TRUE(alive);
    frames(10);
    EXPECT_FALSE(alive);
}

// Makes a pop-in during its frame step, as the game does, and looks at it later in the same frame.
class PopSpawner : public engine::Component {
public:
    engine::Ref<engine::SceneObject> made;
    bool aliveLaterInTheFrame = false;

protected:
    void onUpdate() override {
        // Once the pop-in is gone the reference turns false and the next update would make
        // another, so the test below steps just one frame.
        if (made) return;
        engine::SceneObject& pop = world().createObject("Pop");
        pop.addComponent<Zoom>();
        made = &pop;
    }
    void onLateUpdate() override { aliveLaterInTheFrame = static_cast<bool>(made); }
};

TEST_F(SmallComponents, ZoomWithNoTimeRemovesItsObjectAtTheEndOfTheFrame) {
    auto* spawner = world.createObject("Spawner").addComponent<PopSpawner>();
    frames(1);
    EXPECT_TRUE(spawner->aliveLaterInTheFrame);
    EXPECT_FALSE(spawner->made);
}

TEST_F(SmallComponents, ReboundGrowsMoreForACriticalHitAndSettlesAtOne) {
    engine::SceneObject& number = world.createObject("Damage");
    // The flag is set while the object is inactive, so that activation starts the effect with it;
    // switching off and on again replays it from the start.
    number.setActive(false);
    auto* rebound = number.addComponent<ReboundEffect>();
    rebound->isCriticalStrike = true;
    number.setActive(true);
    frames(6);  // 0.1 s
    EXPECT_NEAR(number.transform().localScale().x, 2.2f, 1e-4);
    frames(6);
    EXPECT_NEAR(number.transform().localScale().x, 1, 1e-4);

    number.setActive(false);
    rebound->isCriticalStrike = false;
    number.setActive(true);
    frames(6);
    EXPECT_NEAR(number.transform().localScale().x, 1.7f, 1e-4);
}

}  // namespace
