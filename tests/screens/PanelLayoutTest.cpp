#include <gtest/gtest.h>

#include <string>

#include "core/ui/UIMgr.h"
#include "engine/TestEnv.h"
#include "engine/base/Log.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace {

// Every rectangle under the object has a size of its own and lies on the screen.
void expectOnScreen(const engine::SceneObject& root, int width, int height) {
    for (auto* rect : root.getComponentsInChildren<engine::RectTransform>(true)) {
        const auto corners = rect->worldCorners();
        const std::string where = rect->gameObject().path() + " at " + std::to_string(width);
        EXPECT_GT(rect->width(), 0) << where;
        EXPECT_GT(rect->height(), 0) << where;
        for (const auto& c : corners) {
            EXPECT_GE(c.x, -0.5f) << where;
            EXPECT_LE(c.x, width + 0.5f) << where;
            EXPECT_GE(c.y, -0.5f) << where;
            EXPECT_LE(c.y, height + 0.5f) << where;
        }
    }
}

// A world with the game's interface root on a screen of that size.
engine::SceneObject& interfaceRoot(engine::World& world, int width, int height) {
    enginetest::useSourceResources("data");
    engine::Screen::setSize(width, height);
    engine::SceneObject& ui = world.createObject("UI");
    ui.addComponent<engine::RectTransform>();
    ui.addComponent<engine::CanvasScaler>()->setReferenceResolution({1080, 1920});
    ui.addComponent<engine::Canvas>();
    return ui;
}

// Every part of the start-up panels lies on a portrait phone screen, at the reference size and at a
// smaller 9:16 screen, with a size of its own.
TEST(PanelLayoutTest, TheStartUpPanelsFitAPortraitScreen) {
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{720, 1280}}) {
        engine::World world;
        engine::LogCapture log;
        interfaceRoot(world, width, height);
        for (const char* name : {"UI_Main", "UI_OP"}) {
            UIBase* panel = UIMgr::Instance()->OpenUI<UIBase>(name);
            ASSERT_NE(panel, nullptr) << name;
            EXPECT_EQ(panel->Identity, name);
            expectOnScreen(panel->gameObject(), width, height);
        }
        EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
    }
}

// The skill panels, placed as their templates stand (before they are filled or laid out), and the
// tooltip at the middle of the screen.
TEST(PanelLayoutTest, TheSkillPanelsFitAPortraitScreen) {
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{720, 1280}}) {
        engine::World world;
        engine::LogCapture log;
        engine::SceneObject& ui = interfaceRoot(world, width, height);
        for (const char* name :
             {"UI_Skills", "UI_SkillDetail", "UI_Quality", "UI_NewSkill", "UI_SkillDetailDes"}) {
            engine::SceneObject* panel =
                engine::Resources::instantiate(std::string("Prefabs/UI/") + name, &ui);
            ASSERT_NE(panel, nullptr) << name;
            world.step(1.0f / 60);  // the rows lay their cells out
            expectOnScreen(*panel, width, height);
            world.destroy(panel);
        }
        EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
    }
}

}  // namespace
