/*
 * Pops items from the object pool, pushes them back and checks which object returns and in what
 * state. A push deactivates the item, parents it to the pool and resets its scale and anchors. A
 * later Pop hands out the same object, still inactive, while a newly made one is active, and the
 * tests use that to tell them apart.
 */
#include "core/MediaFixture.h"
#include "core/fx/ObjPool.h"
#include "engine/ui/RectTransform.h"

namespace {

class ObjPoolTest : public MediaFixture {
protected:
    ObjPool& pool() { return *ObjPool::Instance(); }
};

TEST_F(ObjPoolTest, APushedItemIsTheOneThatComesBack) {
    engine::SceneObject& bag = world.createObject("Bag");
    engine::SceneObject* item = pool().Pop("EquipItem");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->activeSelf());  // a new one is as active as its template
    item->setParent(&bag);
    // Scale and anchors are moved off their defaults so that the reset done by Push shows.
    item->transform().setLocalScale({2, 2, 2});
    auto* rect = item->getComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    rect->setAnchors({0, 0}, {1, 1});

    pool().Push("EquipItem", item);
    EXPECT_FALSE(item->activeSelf());
    EXPECT_EQ(item->parent(), &pool().gameObject());
    EXPECT_EQ(item->transform().localScale().x, 1);
    EXPECT_EQ(rect->anchorMin().x, 0.5f);
    EXPECT_EQ(rect->anchorMax().y, 0.5f);

    EXPECT_EQ(pool().Pop("EquipItem"), item);  // the same object, still inactive for its user to place
    EXPECT_FALSE(item->activeSelf());
}

TEST_F(ObjPoolTest, ItemsComeBackLastInFirstOutAndAPushTwiceCountsOnce) {
    engine::SceneObject* a = pool().Pop("EquipItem");
    engine::SceneObject* b = pool().Pop("EquipItem");
    ASSERT_NE(a, b);
    pool().Push("EquipItem", a);
    pool().Push("EquipItem", b);
    pool().Push("EquipItem", b);
    EXPECT_EQ(pool().Pop("EquipItem"), b);
    EXPECT_EQ(pool().Pop("EquipItem"), a);
    // Had the double push of b counted twice, this third Pop would hand b out again while it is in
    // use.
    engine::SceneObject* fresh = pool().Pop("EquipItem");
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
}

TEST_F(ObjPoolTest, AnItemDestroyedWhileWaitingIsSkipped) {
    engine::SceneObject* a = pool().Pop("EquipItem");
    pool().Push("EquipItem", a);
    world.destroy(a);
    frame();
    engine::SceneObject* next = pool().Pop("EquipItem");
    ASSERT_NE(next, nullptr);
    // Being active shows that this is a new item, not the pushed one, which was inactive.
    EXPECT_TRUE(next->activeSelf());
}

TEST_F(ObjPoolTest, AMissingTemplateGivesNoItem) {
    EXPECT_EQ(pool().Pop("Nope"), nullptr);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Prefabs/UI/Nope"));
}

}  // namespace
