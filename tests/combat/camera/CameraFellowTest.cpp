// The battle camera of the game scene follows the duel: it closes on the duel's middle at its speed,
// keeps within its distance of the hero, goes back to a dead hero, stands still without a duel, follows
// one fighter in the follow mode, and a shake moves only the view, which comes back exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "../FightField.h"
#include "combat/camera/CameraFellow.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"

namespace {

class CameraFellowTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr) << "the game scene has a camera tagged MainCamera";
        fellow = camera->getComponent<CameraFellow>();
        ASSERT_NE(fellow, nullptr);
        // Both stand still: the camera's moves are the only ones.
        std::tie(hero, enemy) = field.facing(2);
        field.frames(1);
    }
    float cameraZ() const { return camera->transform().position().z; }
    void setCameraZ(float z) {
        const engine::Vec3 p = camera->transform().position();
        camera->transform().setPosition({p.x, p.y, z});
    }
    static float rootZ(const CControler* c) { return c->rootBone->transform().position().z; }
    // Where the camera is after one frame of `dt` game seconds toward `target`.
    float stepped(float from, float target, float dt) const {
        return from + (target - from) * std::clamp(fellow->lerpSpeed * dt, 0.0f, 1.0f);
    }

    FightField field;
    engine::Camera* camera = nullptr;
    CameraFellow* fellow = nullptr;
    CControler* hero = nullptr;
    CControler* enemy = nullptr;
};

TEST_F(CameraFellowTest, ClosesOnTheDuelAtItsSpeedAlsoWhenTheGameIsSlowed) {
    const engine::Vec3 start = camera->transform().position();
    setCameraZ(-4);
    const float middle = (rootZ(hero) + rootZ(enemy)) * 0.5f;
    float expected = -4;
    for (const float scale : {1.0f, 0.3f}) {
        engine::Time::setTimeScale(scale);
        for (int i = 0; i < 30; ++i) {
            field.frames(1);
            expected = stepped(expected, middle, engine::World::current().clock().deltaTime());
            ASSERT_FLOAT_EQ(cameraZ(), expected) << "frame " << i << " at time scale " << scale;
        }
    }
    engine::Time::setTimeScale(1);
    field.frames(240);
    EXPECT_NEAR(cameraZ(), middle, 1e-4);
    EXPECT_FLOAT_EQ(fellow->targetPos.z, middle);
    // Only z follows.
    EXPECT_EQ(camera->transform().position().x, start.x);
    EXPECT_EQ(camera->transform().position().y, start.y);
}

// The followed point, for the enemy at a distance on either side with the hero facing it.
TEST_F(CameraFellowTest, StaysWithinItsDistanceAheadOfTheHero) {
    struct Case {
        float enemyZ;
        CControler::Toward heroFacing;
        float expected;  // from the hero's root bone
    };
    for (const Case c : {Case{10, CControler::Toward::Right, 3}, Case{-10, CControler::Toward::Left, -3},
                         Case{4, CControler::Toward::Right, 2}, Case{-5, CControler::Toward::Left, -2.5f}}) {
        SCOPED_TRACE(c.enemyZ);
        const engine::Vec3 at = enemy->transform().position();
        enemy->transform().setPosition({at.x, at.y, c.enemyZ});
        hero->SetToward(c.heroFacing);
        field.frames(1);
        EXPECT_FLOAT_EQ(fellow->targetPos.z, rootZ(hero) + c.expected);
    }
}

TEST_F(CameraFellowTest, GoesBackToTheHeroOnceItIsDead) {
    const engine::Vec3 at = hero->transform().position();
    hero->transform().setPosition({at.x, at.y, 1.5f});
    field.frames(1);
    EXPECT_NE(fellow->targetPos.z, 1.5f);
    hero->Status()->setCurHealth(0);
    field.frames(1);
    EXPECT_FLOAT_EQ(fellow->targetPos.z, hero->transform().position().z);
    field.frames(300);
    EXPECT_NEAR(cameraZ(), hero->transform().position().z, 1e-3);
}

TEST_F(CameraFellowTest, StandsStillWithoutADuel) {
    BattleManager::Instance()->currentTargetEnemy = nullptr;
    setCameraZ(5);
    fellow->targetPos = {1, 2, 3};
    field.frames(30);
    EXPECT_EQ(cameraZ(), 5);
    EXPECT_EQ(fellow->targetPos.z, 3);
    BattleManager::Instance()->currentTargetEnemy = enemy;
    BattleManager::Instance()->playerCtl = nullptr;
    field.frames(30);
    EXPECT_EQ(cameraZ(), 5);
}

TEST_F(CameraFellowTest, FollowsOneFighterInTheFollowMode) {
    engine::SceneObject& other = field.harness.world().createObject("OtherCamera");
    other.transform().setPosition({30, 0, 0});
    auto* follower = other.addComponent<CameraFellow>();
    follower->followType = CameraFellow::FollowType::Fellow;
    follower->FollowControler = enemy;
    field.frames(400);
    EXPECT_EQ(follower->targetPos, enemy->rootBone->transform().position());
    EXPECT_NEAR(other.transform().position().z, rootZ(enemy), 1e-4);
    EXPECT_EQ(other.transform().position().x, 30);
    // The fighter gone: the follower stays where it was.
    const float z = other.transform().position().z;
    field.harness.world().destroy(&enemy->gameObject());
    BattleManager::Instance()->currentTargetEnemy = nullptr;
    field.frames(10);
    EXPECT_EQ(other.transform().position().z, z);
}

// A skill's shake moves the view around the camera while the camera goes on following; when the last
// shake ends the view is the camera's own again, to the bit.
TEST_F(CameraFellowTest, AShakeRidesOnTheFollowAndTheViewComesBackExactly) {
    auto* shake = camera->getComponent<engine::CameraShake>();
    ASSERT_NE(shake, nullptr);
    setCameraZ(-3);
    const float middle = (rootZ(hero) + rootZ(enemy)) * 0.5f;
    float expected = -3;
    hero->DoCameraShake();
    field.frames(1);
    expected = stepped(expected, middle, engine::World::current().clock().deltaTime());
    hero->DoCameraShake();  // a second one while the first runs
    bool moved = false;
    while (shake->isShaking()) {
        moved = moved || camera->viewOffsetPosition() != engine::Vec3{};
        field.frames(1);
        expected = stepped(expected, middle, engine::World::current().clock().deltaTime());
        ASSERT_FLOAT_EQ(cameraZ(), expected);
    }
    EXPECT_TRUE(moved) << "the view shook";
    EXPECT_EQ(camera->viewOffsetPosition(), (engine::Vec3{}));
    const engine::Quat turn = camera->viewOffsetRotation();
    EXPECT_EQ(turn.x, 0);
    EXPECT_EQ(turn.y, 0);
    EXPECT_EQ(turn.z, 0);
    EXPECT_EQ(turn.w, 1);
}

}  // namespace
