/*
 * Exercises text lookup from the static call ExtensionLan::Lan down to the key tables held by a
 * LanManager component. The fixture owns a world, its helper adds a manager with two small tables,
 * and the tests then ask for keys through the static call, never handing it a manager. The answer
 * therefore depends on two pieces of shared state: which manager was created last and what the
 * static language code holds. The last test covers string helpers that need neither a world nor a
 * manager.
 */
#include <gtest/gtest.h>

#include "core/text/ExtensionLan.h"
#include "core/text/LanManager.h"
#include "core/text/TextFormat.h"
#include "engine/TestEnv.h"
#include "engine/base/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

namespace {

// Pairs are appended in the order given and nothing is merged, so a key passed twice stays in the
// list twice.
std::shared_ptr<LanObject> table(std::initializer_list<std::pair<const char*, const char*>> entries) {
    auto t = std::make_shared<LanObject>();
    for (const auto& [key, content] : entries) t->listLan.push_back({key, content});
    return t;
}

struct LanFixture : ::testing::Test {
    // The component belongs to the world and the reference lets a test change its tables
    // afterwards. The skill_f1 key has a different content in each table, so its result reveals
    // which table answered.
    LanManager& makeManager() {
        auto* manager = world.createObject("LanManager").addComponent<LanManager>();
        manager->lanZh = table({{"skill_f1", "强化：伤害提高{0}%"}});
        manager->lanEn = table({{"攻击: {0}%", "ATK: {0}%"}, {"skill_f1", "Empower: damage +{0}%"}});
        return *manager;
    }
    engine::World world;
};

TEST_F(LanFixture, LookupsReadTheEnglishTableAndTheCallerFillsTheFormat) {
    makeManager();
    // Lan returns the content with {0} still in it, and Format then puts in the number. The
    // product is a float slightly above 15, yet it prints as 15.
    EXPECT_EQ(TextFormat::Format(ExtensionLan::Lan("攻击: {0}%"), 0.15f * 100), "ATK: 15%");
    EXPECT_EQ(ExtensionLan::Lan("skill_f1"), "Empower: damage +{0}%");
}

TEST_F(LanFixture, WithoutALanguageManagerTextsComeBackUnchangedAndSilently) {
    engine::LogCapture log;
    EXPECT_EQ(ExtensionLan::Lan("取消"), "取消");
    LanManager& manager = makeManager();
    world.destroy(&manager.gameObject());
    world.step(1.0 / 60);
    EXPECT_EQ(ExtensionLan::Lan("攻击: {0}%"), "攻击: {0}%");
    EXPECT_TRUE(log.messages().empty());
}

TEST_F(LanFixture, TheLastManagerCreatedAnswers) {
    makeManager();
    auto* second = world.createObject("Other").addComponent<LanManager>();
    second->lanEn = table({{"攻击: {0}%", "Attack {0}%"}});
    EXPECT_EQ(ExtensionLan::Lan("攻击: {0}%"), "Attack {0}%");
}

TEST_F(LanFixture, TheLanguageCodeChoosesTheTable) {
    makeManager();
    engine::LogCapture log;
    // LangCode() hands out a reference to the code itself, so assigning to it switches later
    // lookups of the existing manager. A code with no table gives the key back and logs an error.
    LanManager::LangCode() = "zh-cn";
    EXPECT_EQ(ExtensionLan::Lan("skill_f1"), "强化：伤害提高{0}%");
    LanManager::LangCode() = "fr";
    EXPECT_EQ(ExtensionLan::Lan("skill_f1"), "skill_f1");
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "lanKey：skill_f1"));
}

TEST_F(LanFixture, AnUnsetTableActsAsAnEmptyOne) {
    // A null table pointer must not be dereferenced by the lookup. It ends in the same warning as
    // a key missing from a table.
    makeManager().lanEn.reset();
    engine::LogCapture log;
    EXPECT_EQ(ExtensionLan::Lan("暴击"), "暴击");
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "没有找到语言：暴击"));
}

TEST_F(LanFixture, TheSceneTemplateBringsTheShippedTables) {
    enginetest::useSourceResources("data");
    // The capture starts before the template is instantiated, so problems during loading count in
    // the final check too.
    engine::LogCapture log;
    engine::SceneObject* object = engine::Resources::instantiate("Prefabs/LanManager");
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(LanManager::Instance());
    EXPECT_EQ(&LanManager::Instance()->gameObject(), object);  // the copy, not the stored template
    EXPECT_EQ(TextFormat::Format(ExtensionLan::Lan("第{0}关"), 12), "Stage 12");
    EXPECT_EQ(log.count(engine::LogLevel::Warning) + log.count(engine::LogLevel::Error), 0);
}

TEST(ExtensionLan, CutKeepsLenCharactersEndingInDots) {
    const std::string ten = "一二三四五六七八九十";
    // The length counts characters, not UTF-8 bytes, and includes the dots: a limit of 8 leaves 5
    // characters plus 3 dots. Text of exactly the limit stays whole.
    EXPECT_EQ(ExtensionLan::Cut(ten, 8), "一二三四五...");
    EXPECT_EQ(ExtensionLan::Cut(ten, 10), ten);
    EXPECT_EQ(ExtensionLan::Cut(ten, 12), ten);
    EXPECT_EQ(ExtensionLan::Cut("abcdef", 5), "ab...");
    EXPECT_TRUE(ExtensionLan::IsEmpty(""));
    EXPECT_FALSE(ExtensionLan::IsEmpty(" "));
}

}  // namespace
