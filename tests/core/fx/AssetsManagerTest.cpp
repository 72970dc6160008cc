/*
 * Checks the shared registry of sprites and templates, and the notices that are built from it.
 * Each test makes its own world and creates the registry from its prefab, except the last, which
 * shows what a notice does without one.
 */
#include <gtest/gtest.h>

#include "core/Utils.h"
#include "core/fx/AssetsManager.h"
#include "engine/TestEnv.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace {

struct AssetsManagerTest : ::testing::Test {
    AssetsManagerTest() { enginetest::useSourceResources("data"); }
    // Advances the world in steps of a sixtieth of a second; the removal of objects is checked
    // after such steps.
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(1.0 / 60);
    }
    engine::World world;
    engine::LogCapture log;
};

TEST_F(AssetsManagerTest, TheSceneTemplateRegistersItsSpritesAndTemplates) {
    engine::SceneObject* first = engine::Resources::instantiate("Prefabs/AssetsManager");
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(AssetsManager::Ins());
    EXPECT_EQ(&AssetsManager::Ins()->gameObject(), first);
    EXPECT_TRUE(first->keptAcrossScenes());
    ASSERT_TRUE(AssetsManager::Ins()->UI_button_gray);
    EXPECT_EQ(AssetsManager::Ins()->UI_button_gray->name, "Sprites/UI/UI_button_gray");
    EXPECT_EQ(AssetsManager::Ins()->List_Equip_QualityLevel.size(), 5u);  // one per quality
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST_F(AssetsManagerTest, ASecondRegistryRemovesItselfAndTheFirstStays) {
    engine::SceneObject* first = engine::Resources::instantiate("Prefabs/AssetsManager");
    engine::SceneObject* second = engine::Resources::instantiate("Prefabs/AssetsManager");
    // A raw pointer would dangle once the object is removed. The Ref turns false instead, which
    // makes the removal testable.
    const engine::Ref<engine::SceneObject> secondAlive(second);
    frames(1);
    EXPECT_FALSE(secondAlive);
    EXPECT_EQ(&AssetsManager::Ins()->gameObject(), first);
}

TEST_F(AssetsManagerTest, NoticesShowUnderTheInterfaceRootAndGoAway) {
    engine::Resources::instantiate("Prefabs/AssetsManager");
    engine::SceneObject& ui = world.createObject("UI");
    ui.addComponent<engine::Canvas>();
    frames(1);
    Utils::ShowSignPopups("经脉已满");
    Utils::ShowSignPopups2("装备功能在通过5关后解锁");
    // Both notices become children of the canvas object in call order. The second kind sits at
    // height 200 instead of 100, so the two do not share a position.
    ASSERT_EQ(ui.childCount(), 2);
    engine::SceneObject* notice = ui.child(0);
    EXPECT_EQ(notice->transform().localPosition().y, 100);
    EXPECT_EQ(notice->transform().localPosition().z, -500);
    EXPECT_EQ(ui.child(1)->transform().localPosition().y, 200);
    EXPECT_EQ(notice->getComponentInChildren<engine::Text>()->text(), "经脉已满");
    // 100 steps are about 1.67 seconds, by which time both notices must have removed themselves.
    frames(100);  // the template's own lifetime
    EXPECT_EQ(ui.childCount(), 0);
}

TEST_F(AssetsManagerTest, WithoutARegistryANoticeIsAnErrorAndShowsNothing) {
    // No registry was created in this world, so the template cannot be found; the error has to
    // name it, and the call must return normally.
    Utils::ShowSignPopups("x");
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "prefab_SignPopups"));
}

}  // namespace
