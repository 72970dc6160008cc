// A transform keeps its world values once read: each read after a change of the object, of a parent or
// of the parent itself must give what the walk up the parents gives, to the bit.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/render/Camera.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// The world values worked out afresh from the local ones, by the same operations in the same order.
Vec3 freshPoint(const SceneObject& o, Vec3 local) {
    const Transform& t = o.transform();
    const Vec3 inParent = t.localPosition() + t.localRotation() * local.scaled(t.localScale());
    return o.parent() ? freshPoint(*o.parent(), inParent) : inParent;
}
Vec3 freshPosition(const SceneObject& o) {
    return o.parent() ? freshPoint(*o.parent(), o.transform().localPosition())
                      : o.transform().localPosition();
}
Quat freshRotation(const SceneObject& o) {
    return o.parent() ? freshRotation(*o.parent()) * o.transform().localRotation()
                      : o.transform().localRotation();
}
Vec3 freshScale(const SceneObject& o) {
    return o.parent() ? freshScale(*o.parent()).scaled(o.transform().localScale())
                      : o.transform().localScale();
}

template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Every world value of the object read (twice, the second from what was kept) against the fresh one.
void expectFresh(const SceneObject& o, Vec3 point = {0.25f, -1.5f, 3}) {
    SCOPED_TRACE(o.name());
    for (int read = 0; read < 2; ++read) {
        EXPECT_TRUE(sameBits(o.transform().position(), freshPosition(o)));
        EXPECT_TRUE(sameBits(o.transform().rotation(), freshRotation(o)));
        EXPECT_TRUE(sameBits(o.transform().lossyScale(), freshScale(o)));
        EXPECT_TRUE(sameBits(o.transform().transformPoint(point), freshPoint(o, point)));
        // Back from the world to the object's own space lands where it started, within rounding.
        const Vec3 back = o.transform().inverseTransformPoint(freshPoint(o, point));
        EXPECT_NEAR(back.x, point.x, 1e-4f);
        EXPECT_NEAR(back.y, point.y, 1e-4f);
        EXPECT_NEAR(back.z, point.z, 1e-4f);
    }
}

class TransformCacheTest : public ::testing::Test {
protected:
    TransformCacheTest()
        : root(world.createObject("Root")),
          arm(world.createObject("Arm", &root)),
          hand(world.createObject("Hand", &arm)),
          other(world.createObject("Other")) {
        root.transform().setLocalPosition({10, 2, -3});
        root.transform().setLocalEulerAngles({0, 30, 10});
        arm.transform().setLocalPosition({1, 0.5f, 0});
        arm.transform().setLocalScale({2, -1, 1});
        hand.transform().setLocalPosition({0.3f, 0.7f, 0.1f});
        other.transform().setLocalPosition({-4, 0, 6});
        other.transform().setLocalEulerAngles({15, 0, 45});
    }
    // Reads everything once, so that the next reads come from what the transforms kept.
    void readAll() {
        for (const SceneObject* o : {&root, &arm, &hand, &other}) expectFresh(*o);
    }
    World world;
    SceneObject& root;
    SceneObject& arm;
    SceneObject& hand;
    SceneObject& other;
};

TEST_F(TransformCacheTest, AGrandchildFollowsEveryLocalChangeAboveIt) {
    readAll();
    const Vec3 before = hand.transform().position();
    root.transform().setLocalPosition({-7, 1, 4});
    expectFresh(hand);
    EXPECT_NE(hand.transform().position(), before);

    readAll();
    arm.transform().setLocalScale({0.5f, 3, 1});
    expectFresh(hand);

    readAll();
    // Placing by world position moves the object's own local value.
    arm.transform().setPosition({2, 2, 2});
    expectFresh(arm);
    expectFresh(hand);
    EXPECT_NEAR(arm.transform().position().x, 2, 1e-4f);
    expectFresh(other);
}

TEST_F(TransformCacheTest, ARotationAboveTurnsTheChildsRotationAxesAndPoints) {
    readAll();
    const Vec3 forward = hand.transform().forward();
    root.transform().setLocalRotation(Quat::euler({40, -20, 5}));
    expectFresh(hand);
    EXPECT_TRUE(sameBits(hand.transform().forward(), freshRotation(hand) * Vec3::forward()));
    EXPECT_NE(hand.transform().forward(), forward);

    readAll();
    arm.transform().setLocalEulerAngles({0, 0, 90});
    expectFresh(arm);
    expectFresh(hand);

    readAll();
    hand.transform().setRotation(Quat::euler({0, 90, 0}));
    expectFresh(hand);
    expectFresh(arm);
}

TEST_F(TransformCacheTest, AReparentedObjectFollowsItsNewParentOnly) {
    readAll();
    // Keeping its place in the world: the same spot, within rounding, now under the other root.
    const Vec3 was = arm.transform().position();
    arm.setParent(&other, true);
    expectFresh(arm);
    expectFresh(hand);
    EXPECT_NEAR(arm.transform().position().x, was.x, 1e-4f);
    EXPECT_NEAR(arm.transform().position().y, was.y, 1e-4f);
    EXPECT_NEAR(arm.transform().position().z, was.z, 1e-4f);

    readAll();
    const Vec3 handAt = hand.transform().position();
    root.transform().setLocalPosition({100, 100, 100});
    EXPECT_TRUE(sameBits(hand.transform().position(), handAt));
    other.transform().setLocalPosition({0, -50, 0});
    expectFresh(hand);

    readAll();
    // Keeping its local values: the place changes with the parent.
    hand.setParent(&root, false);
    expectFresh(hand);
    hand.setParent(nullptr, false);
    expectFresh(hand);
    EXPECT_TRUE(sameBits(hand.transform().position(), hand.transform().localPosition()));
}

TEST_F(TransformCacheTest, AChildMadeOrClonedUnderAMovedParentStartsFromItsPlace) {
    readAll();
    root.transform().setLocalPosition({3, 3, 3});
    SceneObject& late = world.createObject("Late", &hand);
    late.transform().setLocalPosition({1, 1, 1});
    expectFresh(late);
    SceneObject* copy = world.instantiate(arm, &other, true);
    ASSERT_NE(copy, nullptr);
    expectFresh(*copy);
    ASSERT_EQ(copy->childCount(), 1);
    expectFresh(*copy->child(0));
    other.transform().setLocalEulerAngles({0, 0, -30});
    expectFresh(*copy->child(0));
}

TEST_F(TransformCacheTest, ACameraSeesWhereItsParentTookIt) {
    SceneObject& rig = world.createObject("Rig");
    SceneObject& eye = world.createObject("Eye", &rig);
    auto* camera = eye.addComponent<Camera>();
    camera->orthographic = true;
    const Vec3 target{1, 2, 10};
    const Vec3 first = camera->worldToScreenPoint(target);
    rig.transform().setLocalPosition({3, -1, 0});
    const Vec3 moved = camera->worldToScreenPoint(target);
    EXPECT_NE(moved, first);
    // A camera made fresh at the same place and with the same settings sees the same.
    SceneObject& twin = world.createObject("Twin");
    twin.transform().setLocalPosition(eye.transform().position());
    auto* same = twin.addComponent<Camera>();
    same->orthographic = true;
    EXPECT_TRUE(sameBits(same->worldToScreenPoint(target), moved));
    // A change of its own settings shows at once too.
    camera->orthographicSize = 2;
    same->orthographicSize = 2;
    EXPECT_TRUE(sameBits(camera->worldToScreenPoint(target), same->worldToScreenPoint(target)));
    camera->setViewOffset({0.5f, 0, 0}, Quat::identity());
    EXPECT_NE(camera->worldToScreenPoint(target), same->worldToScreenPoint(target));
}

}  // namespace
