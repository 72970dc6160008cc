/*
 * Checks that a component may destroy its own object from inside onCreate. The request just marks
 * the object, so addComponent and instantiate still return usable pointers, and the object goes
 * away at the end of the next step, when a Ref to it turns false.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Removes its own object as soon as it is made, as a duplicate registry or a pop-in with no time does.
class SelfRemover : public Component {
protected:
    void onCreate() override { world().destroy(&gameObject()); }
};

TEST(DestroyInCreation, AnObjectRemovedByItsOwnCreationStepOutsideAFrameGoesAtTheNextFrameEnd) {
    World world;
    SceneObject& holder = world.createObject("Holder");
    const Ref<SceneObject> alive(&holder);
    SelfRemover* remover = holder.addComponent<SelfRemover>();
    EXPECT_NE(remover, nullptr);
    EXPECT_TRUE(alive);
    EXPECT_TRUE(holder.isDestroyPending());
    world.step(1.0 / 60);
    EXPECT_FALSE(alive);
}

TEST(DestroyInCreation, ACopyThatRemovesItselfWhileBeingMadeIsSafe) {
    World world;
    SceneObject& original = world.createObject("Original");
    original.setActive(false);
    original.addComponent<SelfRemover>();
    world.createObject("Child", &original);
    SceneObject* copy = world.instantiate(original);
    ASSERT_NE(copy, nullptr);
    copy->setActive(true);
    // The copy must still be a live object here, or the Ref would start out false and the last
    // check would prove nothing.
    const Ref<SceneObject> alive(copy);
    world.step(1.0 / 60);
    EXPECT_FALSE(alive);
}

}  // namespace
