#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <utility>

#include "engine/base/Log.h"
#include "engine/host/HeadlessHost.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

constexpr float kFixed = 0.02f;

class PhysicsFixture : public ::testing::Test {
protected:
    SceneObject& ground(float height = 0) {
        SceneObject& g = world.createObject("Ground");
        g.transform().setPosition({0, height, 0});
        g.addComponent<PlaneCollider>();
        return g;
    }
    // An upright fighter-sized capsule body whose feet are `feet` high.
    Rigidbody& fighter(Vec3 feet) {
        SceneObject& o = world.createObject("Fighter");
        o.transform().setPosition(feet);
        auto* capsule = o.addComponent<CapsuleCollider>();
        capsule->center = {0, 1, 0};
        capsule->height = 2;
        capsule->radius = 0.3f;
        return *o.addComponent<Rigidbody>();
    }
    SceneObject& box(std::string name, Vec3 position, Vec3 size, int layer = 0) {
        SceneObject& o = world.createObject(std::move(name));
        o.transform().setPosition(position);
        o.setLayer(layer);
        o.addComponent<BoxCollider>()->size = size;
        return o;
    }
    // Fixed steps only, one per frame.
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.step(kFixed);
    }
    World world;
};

}  // namespace

TEST_F(PhysicsFixture, GravityDefaultsToEarthAndCanBeChanged) {
    EXPECT_EQ(Physics::gravity(), Vec3(0, -9.81f, 0));
    Rigidbody& body = fighter({0, 10, 0});
    Physics::setGravity({0, -1, 0});
    steps(50);  // one second
    EXPECT_NEAR(body.velocity.y, -1, 1e-5f);
    // Semi-implicit Euler: the fall is the sum of the step velocities.
    EXPECT_NEAR(body.transform().position().y, 10 - 0.02f * 0.02f * (50 * 51 / 2), 1e-4f);
}

TEST_F(PhysicsFixture, ABodyLaunchedUpwardLandsOnTheGroundPlaneAndRests) {
    ground(-22.06f);
    Rigidbody& body = fighter({0, -22.06f, 0});
    steps(3);
    EXPECT_FLOAT_EQ(body.transform().position().y, -22.06f);
    EXPECT_EQ(body.velocity, Vec3());

    body.addForce({0, 8, 1.5f}, ForceMode::VelocityChange);
    EXPECT_EQ(body.velocity, Vec3());  // applied at the next fixed step
    float highest = -100;
    int airborne = 0;
    bool fell = false;
    for (int i = 0; i < 200 && !(fell && body.velocity.y >= 0); ++i) {
        steps(1);
        highest = std::max(highest, body.transform().position().y);
        fell = fell || body.velocity.y < 0;
        ++airborne;
    }
    // Up about v^2 / 2g and down again in about 2v/g.
    EXPECT_NEAR(highest, -22.06f + 8 * 8 / (2 * 9.81f), 0.1f);
    EXPECT_NEAR(airborne * kFixed, 2 * 8 / 9.81f, 2 * kFixed);
    EXPECT_EQ(body.velocity.y, 0);
    // Resting: the feet stay on the ground, frame after frame, while the forward drift goes on.
    const float rest = body.transform().position().y;
    EXPECT_NEAR(rest, -22.06f, 1e-5f);
    for (int i = 0; i < 100; ++i) {
        steps(1);
        ASSERT_EQ(body.transform().position().y, rest) << "frame " << i;
        ASSERT_EQ(body.velocity.y, 0);
    }
    EXPECT_FLOAT_EQ(body.velocity.z, 1.5f);
}

TEST_F(PhysicsFixture, FallingShapesStopOnTopOfSolidScenery) {
    struct Case {
        const char* what;
        bool capsule;
        bool onPlane;
    };
    for (const Case& c : {Case{"capsule on plane", true, true}, Case{"box on plane", false, true},
                          Case{"capsule on box", true, false}, Case{"box on box", false, false}}) {
        SCOPED_TRACE(c.what);
        World local;
        SceneObject& floor = local.createObject("Floor");
        floor.transform().setPosition({0, 1, 0});
        if (c.onPlane)
            floor.addComponent<PlaneCollider>();
        else
            floor.addComponent<BoxCollider>()->size = {10, 2, 10};  // top face at y = 2
        const float top = c.onPlane ? 1 : 2;
        SceneObject& o = local.createObject("Body");
        o.transform().setPosition({0.5f, 6, 0});
        if (c.capsule)
            o.addComponent<CapsuleCollider>();  // radius 0.5, height 2
        else
            o.addComponent<BoxCollider>()->size = {1, 2, 1};
        auto* body = o.addComponent<Rigidbody>();
        for (int i = 0; i < 120; ++i) local.step(kFixed);
        EXPECT_NEAR(o.transform().position().y, top + 1, 1e-4f);
        EXPECT_EQ(body->velocity.y, 0);
        EXPECT_EQ(o.transform().position().x, 0.5f);
    }
}

TEST_F(PhysicsFixture, SlidingAcrossTheSeamOfTwoFloorBoxesDoesNotCatch) {
    box("Left", {0, -1, -5}, {4, 2, 10});
    box("Right", {0, -1, 5}, {4, 2, 10});
    Rigidbody& body = fighter({0, 0, -2});
    steps(5);
    body.velocity = {0, 0, 4};
    steps(50);
    EXPECT_NEAR(body.transform().position().z, -2 + 4 * 50 * kFixed, 1e-3f);
    EXPECT_NEAR(body.transform().position().y, 0, 1e-5f);
}

TEST_F(PhysicsFixture, AWallStopsMotionIntoItButNotAlongIt) {
    ground();
    box("Wall", {0, 2, 5}, {10, 4, 1});  // near face at z = 4.5
    Rigidbody& body = fighter({0, 0, 0});
    body.velocity = {0, 0, 10};
    steps(30);
    EXPECT_NEAR(body.transform().position().z, 4.5f - 0.3f, 1e-4f);
    EXPECT_EQ(body.velocity.z, 0);
}

// Which body a collider moves with is sorted out once and kept between steps: every change of the tree
// or of the bodies must be seen at the next step.
TEST_F(PhysicsFixture, ACollidersBodyFollowsChangesOfTheTreeAndOfItsComponents) {
    ground();
    SceneObject& crate = box("Crate", {0, 4, 0}, {2, 1, 2});  // top at 4.5
    Rigidbody& body = fighter({0, 6, 0});
    const auto feet = [&] { return body.transform().position().y; };
    // Where the crate's centre and the fighter's feet are, after `n` steps.
    const auto expectAfter = [&](int n, float crateAt, float feetAt) {
        steps(n);
        EXPECT_NEAR(crate.transform().position().y, crateAt, 1e-4f);
        EXPECT_NEAR(feet(), feetAt, 1e-4f);
    };
    steps(60);
    EXPECT_NEAR(feet(), 4.5f, 1e-4f);

    // With a body of its own the crate falls to the ground and holds nobody.
    Rigidbody* crateBody = crate.addComponent<Rigidbody>();
    expectAfter(100, 0.5f, 0);

    // Without it the crate is scenery again.
    world.destroy(crateBody);
    body.transform().setPosition({0, 3, 0});
    expectAfter(60, 0.5f, 1);

    // Below the fighter it is one of the fighter's shapes: the fighter stands on the ground on it.
    crate.setParent(&body.gameObject());
    body.transform().setPosition({0, 5, 0});
    expectAfter(100, 0.5f, 1);

    // Taken out from below the fighter in the air, it stays there as scenery and holds the fighter.
    body.transform().setPosition({0, 5, 0});
    crate.setParent(nullptr);
    expectAfter(60, 4.5f, 5);

    // A trigger holds nobody; turned off and on again, the crate holds again.
    crate.getComponent<BoxCollider>()->isTrigger = true;
    expectAfter(100, 4.5f, 0);
    crate.getComponent<BoxCollider>()->isTrigger = false;
    crate.setActive(false);
    body.transform().setPosition({0, 6, 0});
    steps(10);
    crate.setActive(true);
    expectAfter(60, 4.5f, 5);

    // Below an object of its own, still scenery; that object moved below the fighter and out again
    // takes the crate with it.
    SceneObject& holder = world.createObject("Holder");
    crate.setParent(&holder);
    expectAfter(10, 4.5f, 5);
    holder.setParent(&body.gameObject());
    expectAfter(100, 0.5f, 1);
    body.transform().setPosition({0, 5, 0});
    holder.setParent(nullptr);
    expectAfter(60, 4.5f, 5);
}

TEST_F(PhysicsFixture, ForceModesScaleWithMassAndTheStep) {
    Physics::setGravity({});
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step for a push of 10 on a body of mass 2
    };
    for (const Case& c : {Case{ForceMode::Force, 10 / 2.0f * kFixed}, Case{ForceMode::Impulse, 10 / 2.0f},
                          Case{ForceMode::VelocityChange, 10}}) {
        Rigidbody& body = fighter({0, 0, 0});
        body.mass = 2;
        body.addForce({10, 0, 0}, c.mode);
        steps(1);
        EXPECT_FLOAT_EQ(body.velocity.x, c.expected) << enumName(c.mode);
        steps(1);  // the push was used up
        EXPECT_FLOAT_EQ(body.velocity.x, c.expected) << enumName(c.mode);
    }
}

TEST_F(PhysicsFixture, KinematicBodiesStayWhereGameCodePutsThem) {
    Rigidbody& body = fighter({0, 5, 0});
    body.isKinematic = true;
    body.velocity = {1, 1, 1};
    body.addForce({0, 100, 0}, ForceMode::VelocityChange);  // ignored
    steps(10);
    EXPECT_EQ(body.transform().position(), Vec3(0, 5, 0));
    body.isKinematic = false;
    steps(1);
    // Only the kept velocity and gravity, not the push given while kinematic.
    EXPECT_NEAR(body.velocity.y, 1 - 9.81f * kFixed, 1e-5f);
}

TEST_F(PhysicsFixture, ConstraintsFreezeTheirAxes) {
    Physics::setGravity({0, -10, 0});
    Rigidbody& body = fighter({0, 5, 0});
    body.velocity = {3, 2, 1};
    // 114: x held, no turning; gravity and the other axes go on.
    body.constraints = static_cast<RigidbodyConstraints>(114);
    steps(10);
    Vec3 p = body.transform().position();
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(body.velocity.x, 0);
    EXPECT_NEAR(p.z, 10 * kFixed, 1e-5f);
    EXPECT_NEAR(body.velocity.y, 2 - 10 * 10 * kFixed, 1e-4f);

    // A hit-stop: save the velocity, hold everything, then give it back.
    const Vec3 saved = body.velocity;
    body.constraints = RigidbodyConstraints::FreezeAll;
    p = body.transform().position();
    body.addForce({0, 50, 0}, ForceMode::VelocityChange);
    steps(20);
    EXPECT_EQ(body.transform().position(), p);
    EXPECT_EQ(body.velocity, Vec3());
    body.constraints = static_cast<RigidbodyConstraints>(114);
    body.velocity = saved;
    steps(1);
    EXPECT_NEAR(body.transform().position().z, p.z + 1 * kFixed, 1e-5f);
    EXPECT_LT(body.transform().position().y, p.y);
}

TEST_F(PhysicsFixture, RayCastsFindTheNearestColliderOnTheMaskOnly) {
    LayerMask::setLayerName(8, "FrontBG");
    const int front = LayerMask::getMask({"FrontBG"});
    box("Near", {-3, 0, 0}, {1, 4, 4});  // Default layer, face at x = -2.5
    box("Far", {-10, 0, 0}, {1, 4, 4}, 8);
    SceneObject& trigger = box("Zone", {-6, 0, 0}, {1, 4, 4}, 8);
    trigger.getComponent<BoxCollider>()->isTrigger = true;

    auto hit = Physics::raycast({0, 0, 0}, {-1, 0, 0}, 1000, front);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject(), &trigger);  // triggers are found by rays
    EXPECT_NEAR(hit->distance, 5.5f, 1e-5f);
    EXPECT_NEAR(hit->point.x, -5.5f, 1e-5f);
    EXPECT_EQ(hit->normal, Vec3(1, 0, 0));

    trigger.setActive(false);
    hit = Physics::raycast({0, 0, 0}, {-2, 0, 0}, 1000, front);  // the direction need not be unit
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject()->name(), "Far");
    EXPECT_NEAR(hit->distance, 9.5f, 1e-5f);

    EXPECT_EQ(Physics::raycast({0, 0, 0}, {-1, 0, 0})->gameObject()->name(), "Near");
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {-1, 0, 0}, 9, front));      // too short
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {1, 0, 0}, 1000, front));    // the other way
    EXPECT_FALSE(Physics::raycast({-3, 0, 0}, {1, 0, 0}, 1000, 1));       // starting inside
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 0}, 1000, front));    // no direction
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {-1, 0, 0}, 1000, 1 << 9));  // an empty layer
}

TEST_F(PhysicsFixture, RayCastsHitCapsulesAndTheFrontOfPlanes) {
    ground();
    Rigidbody& body = fighter({0, 0, 4});
    auto hit = Physics::raycast({0, 1, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject(), &body.gameObject());
    EXPECT_NEAR(hit->distance, 3.7f, 1e-5f);
    // Through the top cap: the sphere around (0, 1.7, 4).
    hit = Physics::raycast({0, 1.9f, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4 - std::sqrt(0.3f * 0.3f - 0.2f * 0.2f), 1e-4f);
    EXPECT_FALSE(Physics::raycast({0, 2.01f, 0}, {0, 0, 1}));
    // The ground, from above only.
    hit = Physics::raycast({1, 3, 1}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 3, 1e-5f);
    EXPECT_EQ(hit->normal, Vec3(0, 1, 0));
    EXPECT_FALSE(Physics::raycast({1, -3, 1}, {0, 1, 0}));
}

TEST_F(PhysicsFixture, ARigidBodyMadeInsideAFrameStepJoinsThePhysics) {
    // The physics system is first made while the frame walks its systems.
    struct Maker : System {
        Rigidbody* made = nullptr;
        void afterRoutines(World& w) override {
            if (!made) made = w.createObject("Late").addComponent<Rigidbody>();
        }
    };
    struct Counter : System {
        int calls = 0;
        void afterRoutines(World&) override { ++calls; }
    };
    Maker& maker = world.system<Maker>();
    Counter& counter = world.system<Counter>();
    world.step(kFixed);
    ASSERT_NE(maker.made, nullptr);
    EXPECT_EQ(counter.calls, 1);
    world.step(kFixed);
    EXPECT_LT(maker.made->velocity.y, 0);
}

// Boxes, capsules and planes keep their world shape between reads: after a turn or a new scale above
// them or a change of their own settings, they must answer as a shape made afresh in the same place does.
TEST(PhysicsShapes, KeptShapesFollowTurnsScalesAndSettings) {
    World world;
    SceneObject& rig = world.createObject("Rig");
    SceneObject& o = world.createObject("Shapes", &rig);
    o.transform().setLocalPosition({1, 2, 3});
    auto* box = o.addComponent<BoxCollider>();
    box->size = {1, 2, 0.5f};
    auto* capsule = o.addComponent<CapsuleCollider>();
    capsule->center = {0, 1, 0};
    auto* plane = o.addComponent<PlaneCollider>();
    // The last direction asked is the first asked after the next change.
    const Vec3 directions[] = {{0, 1, 0}, {0.6f, 0, 0.8f}, {0, 1, 0}};
    const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; };
    // A shape made afresh with the kept one's settings, centred where it is, turned and scaled as it is.
    const auto twinOf = [&](const Collider& kept) -> Collider& {
        SceneObject& twin = world.createObject("Twin");
        twin.transform().setLocalRotation(o.transform().rotation());
        twin.transform().setLocalScale(o.transform().lossyScale());
        twin.transform().setLocalPosition(kept.worldCenter());
        if (&kept == box) {
            twin.addComponent<BoxCollider>()->size = box->size;
            return *twin.getComponent<BoxCollider>();
        }
        auto* fresh = twin.addComponent<CapsuleCollider>();
        fresh->radius = capsule->radius;
        fresh->height = capsule->height;
        fresh->direction = capsule->direction;
        return *fresh;
    };
    // Every answer of the kept shapes (read twice, the second from what they kept) against their twins.
    const auto expectFresh = [&](const char* after) {
        SCOPED_TRACE(after);
        for (const Collider* kept :
             {static_cast<const Collider*>(box), static_cast<const Collider*>(capsule)}) {
            const Collider& fresh = twinOf(*kept);
            for (int read = 0; read < 2; ++read) {
                // First all at once, as a body's contact pass asks, then one by one.
                float reaches[std::size(directions)];
                const Vec3 extents =
                    read == 0 ? kept->contactBounds(directions, reaches) : kept->boundsExtents();
                if (read == 1)
                    for (size_t k = 0; k < std::size(directions); ++k)
                        reaches[k] = kept->reach(directions[k]);
                EXPECT_TRUE(same(extents, fresh.boundsExtents()));
                for (size_t k = 0; k < std::size(directions); ++k)
                    EXPECT_TRUE(same(reaches[k], fresh.reach(directions[k])));
                // A ray at the centre, from outside, enters both at the same place.
                const Vec3 origin = kept->worldCenter() + Vec3{0, 0, -20};
                const auto hit = kept->intersectRay(origin, {0, 0, 1}, 100);
                const auto freshHit = fresh.intersectRay(origin, {0, 0, 1}, 100);
                ASSERT_TRUE(hit && freshHit);
                EXPECT_NEAR(hit->distance, freshHit->distance, 1e-4f);
                EXPECT_NEAR(Vec3::distance(hit->normal, freshHit->normal), 0, 1e-4f);
            }
            world.destroy(&fresh.gameObject());
        }
        SceneObject& twin = world.createObject("Twin");
        twin.transform().setLocalRotation(o.transform().rotation());
        const auto* freshPlane = twin.addComponent<PlaneCollider>();
        for (int read = 0; read < 2; ++read) EXPECT_TRUE(same(plane->normal(), freshPlane->normal()));
        world.destroy(&twin);
    };
    expectFresh("first read");
    rig.transform().setLocalEulerAngles({0, 30, 10});
    expectFresh("a turn above");
    o.transform().setLocalScale({2, -1, 1.5f});
    expectFresh("a scale of its own");
    rig.transform().setLocalScale({0.5f, 1, 1});
    expectFresh("a scale above");
    box->size = {3, 1, 1};
    capsule->radius = 0.25f;
    expectFresh("new sizes");
    capsule->height = 4;
    capsule->direction = 2;
    expectFresh("a capsule lying along z");
    o.transform().setRotation(Quat::euler({90, 0, 0}));
    expectFresh("a turn of its own");
}

TEST(PhysicsJson, ConstraintsAndLayerMasksReadFromTemplates) {
    World world;
    LayerMask::setLayerName(8, "FrontBG");
    const auto json = parseJson(R"({"name":"Fighter","components":[
        {"type":"Rigidbody","mass":2,"constraints":114},
        {"type":"CapsuleCollider","center":[0,1,0],"radius":0.3,"height":1.8},
        {"type":"BoxCollider","isTrigger":true,"size":[1,2,3]}]})");
    std::vector<std::string> errors;
    SceneObject* proto = Resources::buildTemplate(*json, "Prefabs/Fighter", &errors);
    ASSERT_NE(proto, nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
    SceneObject* copy = world.instantiate(*proto);
    auto* body = copy->getComponent<Rigidbody>();
    EXPECT_EQ(body->mass, 2);
    EXPECT_TRUE(hasFlags(body->constraints,
                         RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionX));
    EXPECT_FALSE(hasFlags(body->constraints, RigidbodyConstraints::FreezePositionY));
    EXPECT_EQ(copy->getComponent<CapsuleCollider>()->center, Vec3(0, 1, 0));
    EXPECT_EQ(copy->getComponent<BoxCollider>()->size, Vec3(1, 2, 3));

    struct Case {
        const char* json;
        RigidbodyConstraints expected;
        bool ok;
    };
    for (const Case& c :
         {Case{"126", RigidbodyConstraints::FreezeAll, true},
          Case{R"("FreezeRotation")", RigidbodyConstraints::FreezeRotation, true},
          Case{R"(["FreezePositionX","FreezeRotation"])", static_cast<RigidbodyConstraints>(114), true},
          Case{"1", RigidbodyConstraints::None, false}, Case{"128", RigidbodyConstraints::None, false},
          Case{R"(["FreezeSideways"])", RigidbodyConstraints::None, false}}) {
        RigidbodyConstraints value = RigidbodyConstraints::None;
        JsonReader reader;
        reader.setLogErrors(false);
        EXPECT_EQ(reader.read(*parseJson(c.json), value), c.ok) << c.json;
        EXPECT_EQ(value, c.expected) << c.json;
    }
    LayerMask mask;
    JsonReader reader;
    reader.setLogErrors(false);
    EXPECT_TRUE(reader.read(*parseJson(R"(["FrontBG","UI"])"), mask));
    EXPECT_EQ(mask.value, (1 << 8) | (1 << 5));
    EXPECT_FALSE(reader.read(*parseJson(R"(["Nowhere"])"), mask));
    EXPECT_EQ(mask.value, (1 << 8) | (1 << 5));
    EXPECT_EQ(LayerMask::nameToLayer("Nowhere"), -1);
    EXPECT_EQ(LayerMask::layerToName(40), "");
}
