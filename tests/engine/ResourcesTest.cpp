/*
 * Runs the resource loader on fixture data and checks templates, typed data assets, plain text,
 * folder listings and sprites. A template is built once as an inactive prototype and then cloned
 * into a World, where TemplateProbe shows which fields were filled and which references were
 * remapped. Bad input is expected to yield null, an empty result or a placeholder along with a
 * report, not a crash. A separate test steps a World through HeadlessHost with a fixed time step.
 */
#include <gtest/gtest.h>

#include "engine/TestEnv.h"
#include "engine/base/Log.h"
#include "engine/host/HeadlessHost.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Sprite.h"

using namespace engine;

namespace {

class TemplateProbe : public Component {
public:
    std::string label;
    Ref<SceneObject> icon;
    Ref<TemplateProbe> self;
    float speed = 1;
    Vec3 corner;
    // Left out of FIELDS because it counts onCreate() calls and is not template data.
    int created = 0;
    FIELDS(Component, label, icon, self, speed, corner)

protected:
    void onCreate() override { ++created; }
};
// Templates name components by string, and a name that is not registered is reported as unknown.
REGISTER_COMPONENT(TemplateProbe)

struct Item {
    int level = 0;
    std::string name;
    FIELDS(NoBase, level, name)
};

struct ResourcesFixture : ::testing::Test {
    void SetUp() override { enginetest::useSourceResources("tests/engine/fixtures/data"); }
    World world;
};

}  // namespace

TEST_F(ResourcesFixture, TemplateBuildsOnceAndClonesWithRemappedReferences) {
    SceneObject* proto = Resources::loadTemplate("Prefabs/Panel");
    ASSERT_NE(proto, nullptr);
    EXPECT_EQ(Resources::loadTemplate("Prefabs/Panel"), proto);
    EXPECT_FALSE(proto->activeInHierarchy());
    EXPECT_EQ(proto->getComponent<TemplateProbe>()->created, 0);  // prototypes never run

    auto& ui = world.createObject("UI");
    SceneObject* panel = Resources::instantiate("Prefabs/Panel", &ui);
    ASSERT_NE(panel, nullptr);
    auto* probe = panel->getComponent<TemplateProbe>();
    ASSERT_NE(probe, nullptr);
    // The prototype's count was 0, so 1 means that onCreate() ran exactly once, on the clone.
    EXPECT_EQ(probe->created, 1);
    EXPECT_EQ(probe->label, "panel");
    EXPECT_EQ(probe->speed, 2.5f);
    EXPECT_EQ(probe->corner, Vec3(1, 2, 3));
    // The reference must lead to the clone's own icon; if it were copied unchanged it would still
    // point into the shared prototype.
    EXPECT_EQ(probe->icon.get(), panel->find("Money/Icon"));
    EXPECT_EQ(probe->self.get(), probe);
    // The icon is switched off, yet panel->find() reached it above, while world.find() at the end
    // of this test does not.
    EXPECT_FALSE(probe->icon->activeSelf());
    EXPECT_EQ(probe->icon->tag(), "CantScale");
    EXPECT_EQ(probe->icon->transform().localPosition(), Vec3(4, 5, 0));
    EXPECT_EQ(panel->layer(), 5);
    SceneObject* item = panel->find("Item");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->transform().localPosition(), Vec3(0, 9, 0));
    EXPECT_EQ(item->getComponent<TemplateProbe>()->self.get(), item->getComponent<TemplateProbe>());
    EXPECT_EQ(world.find("UI/Panel/Money/Icon"), nullptr);  // inactive
}

TEST_F(ResourcesFixture, TemplateProblemsAreReportedNotFatal) {
    std::vector<std::string> errors;
    const auto json = parseJson(*Resources::loadText("Prefabs/Broken.json"));
    ASSERT_TRUE(json);
    // Problems are gathered in errors and the object is still returned, so one pass can report
    // several mistakes.
    SceneObject* broken = Resources::buildTemplate(*json, "Prefabs/Broken", &errors);
    ASSERT_NE(broken, nullptr);
    // Matches on a fragment, so the rest of the message may change without breaking the test.
    auto has = [&](const std::string& fragment) {
        return std::any_of(errors.begin(), errors.end(),
                           [&](const std::string& e) { return e.find(fragment) != std::string::npos; });
    };
    EXPECT_TRUE(has("unknown member \"colour\""));
    EXPECT_TRUE(has("unknown component \"Nope\""));
    EXPECT_TRUE(has("no object at \"Missing\""));
    EXPECT_TRUE(has("speed: expected a number"));
    EXPECT_TRUE(has("unknown field \"extra\""));
    LogCapture log;
    EXPECT_EQ(Resources::loadTemplate("Prefabs/Absent"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Prefabs/Absent"));
}

TEST_F(ResourcesFixture, DataAssetsTextAndFolders) {
    auto items = Resources::loadAll<Item>("Config/Items");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->name, "second");  // file-name order
    // Loading by path gives the same object that loadAll() returned, not a second copy.
    EXPECT_EQ(Resources::load<Item>("Config/Items/b_first"), items[1]);
    EXPECT_EQ(*Resources::loadText("Config/Table"), "id,name\n1,sword\n");
    LogCapture log;
    // Covers a leading "..", an absolute path, a backslash, and a path that climbs out midway:
    // Config/.. is back at the root and the next .. leaves it.
    for (const char* bad : {"../secret", "/etc/passwd", "Config/../../x", "a\\b"}) {
        EXPECT_FALSE(Resources::loadText(bad)) << bad;
        EXPECT_EQ(Resources::load<Item>(bad), nullptr) << bad;
    }
    EXPECT_TRUE(log.contains(LogLevel::Error, "Refused resource path"));
    EXPECT_TRUE(Resources::list("../").empty());
}

TEST(HeadlessHost, RunsBySecondsAndUntilAConditionWithAFixedStep) {
    World world;
    HeadlessHost host(world, 0.1);
    // 1.0 s in steps of 0.1 s makes 10 frames.
    EXPECT_EQ(host.runSeconds(1.0), 10);
    EXPECT_NEAR(world.clock().time(), 1.0, 1e-6);
    world.clock().setTimeScale(0);
    EXPECT_EQ(host.runSeconds(0.5), 5);  // bounded by real time while the game clock stands still
    EXPECT_NEAR(world.clock().realtimeSinceStartup(), 1.5, 1e-9);
    int frames = 0;
    // The condition counts its own calls and turns true on the third; the one below never does, so
    // the limit of 4 ends the run with false.
    EXPECT_TRUE(host.runUntil([&] { return ++frames == 3; }));
    EXPECT_FALSE(host.runUntil([] { return false; }, 4));
}

TEST_F(ResourcesFixture, SpritesFallBackToAPlaceholderNamedAfterThePath) {
    const auto a = Resources::load<Sprite>("Sprites/UI/btn_buy");
    const auto b = Resources::load<Sprite>("Sprites/UI/btn_sell");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->label, "btn_buy");
    // No image file backs this sprite, so the label comes from the last path segment and the
    // colour differs between the two paths.
    EXPECT_FALSE(a->file);
    EXPECT_FALSE(a->placeholderColor == b->placeholderColor);
    EXPECT_EQ(Resources::load<Sprite>("Sprites/UI/btn_buy"), a);  // cached
    LogCapture log;
    // A refused path gives null; the placeholder is only for acceptable paths without an image.
    EXPECT_EQ(Resources::load<Sprite>("../Sprites/x"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Refused"));
}
