/*
 * Follows the LanText and LanImage components as they replace scene content with the version for
 * the current language. Labels are created first and translated when a frame runs, at which point
 * they are also registered with the manager by instance id. The manager can later refresh the
 * registered texts from their stored keys. Each test therefore sets up its objects, runs a frame
 * and then reads the texts, sprites or registry.
 */
#include <gtest/gtest.h>

#include "core/text/ExtensionLan.h"
#include "core/text/LanImage.h"
#include "core/text/LanManager.h"
#include "core/text/LanText.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

struct LanTextTest : ::testing::Test {
    LanTextTest() {
        manager = world.createObject("LanManager").addComponent<LanManager>();
        manager->lanEn = std::make_shared<LanObject>();
        manager->lanEn->listLan = {{"取消", "Cancel"}, {"剧情", "Story"}};
    }
    // The text is set before LanText is added and the key right after, so both are in place when
    // the next frame does the lookup. An empty key makes the label's own text serve as the key.
    engine::Text* sceneText(const char* shown, const char* key = "") {
        engine::SceneObject& o = world.createObject("Label");
        auto* text = o.addComponent<engine::Text>();
        text->setText(shown);
        o.addComponent<LanText>()->LanKey = key;
        return text;
    }
    void frame() { world.step(1.0 / 60); }
    engine::World world;
    LanManager* manager = nullptr;
};

TEST_F(LanTextTest, ASceneTextShowsTheLookupOfItsOwnTextAndIsRegisteredUnderIt) {
    engine::Text* cancel = sceneText("取消");
    engine::Text* story = sceneText("placeholder", "剧情");
    engine::Text* empty = sceneText("");
    frame();
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_EQ(story->text(), "Story");
    EXPECT_EQ(empty->text(), "");
    ASSERT_EQ(manager->dicText.size(), 2u);  // the empty one did nothing at all
    // The registry keeps the source key, not the translation shown. Without it a text already
    // turned into "Cancel" could not be looked up again.
    EXPECT_EQ(manager->dicText.at(cancel->instanceId()).key, "取消");
    EXPECT_EQ(manager->dicText.at(story->instanceId()).key, "剧情");

    manager->AddText(cancel, "剧情");  // registered already: the first key stays
    EXPECT_EQ(manager->dicText.at(cancel->instanceId()).key, "取消");

    // Destroying the object must also remove its entry, taking the registry from two to one, or a
    // refresh would reach a text that is gone.
    world.destroy(&story->gameObject());
    frame();
    EXPECT_EQ(manager->dicText.size(), 1u);
}

TEST_F(LanTextTest, UpdateTextAllRefreshesLiveTextsOnceAndEmptiesTheRegistry) {
    engine::Text* cancel = sceneText("取消");
    frame();
    // Overwriting the shown text proves that the refresh works from the registered key, since
    // "changed" is in no table.
    cancel->setText("changed");
    manager->UpdateTextAll();
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_TRUE(manager->dicText.empty());
    cancel->setText("changed");
    manager->UpdateTextAll();  // nothing left to refresh
    EXPECT_EQ(cancel->text(), "changed");
}

TEST_F(LanTextTest, WithoutAManagerTextsKeepTheirChineseAndNothingIsRegistered) {
    // The fixture's manager pointer dangles from here on and must not be used again in this test.
    world.destroy(&manager->gameObject());
    frame();
    engine::Text* cancel = sceneText("取消");
    frame();
    EXPECT_EQ(cancel->text(), "取消");
}

TEST_F(LanTextTest, SafeSetSetsOnlyAnExistingText) {
    engine::Text* text = sceneText("");
    ExtensionLan::SafeSet(text, "你好");
    EXPECT_EQ(text->text(), "你好");
    // A null target is accepted and does nothing, so the check here is simply that the call
    // returns.
    ExtensionLan::SafeSet(nullptr, "你好");
}

TEST_F(LanTextTest, LanImageShowsThePictureOfTheLanguage) {
    auto zh = std::make_shared<engine::Sprite>();
    zh->name = "Sprites/UI/title_zh";
    auto en = std::make_shared<engine::Sprite>();
    en->name = "Sprites/UI/title_en";
    auto own = std::make_shared<engine::Sprite>();
    // Each image starts with its own sprite before LanImage is added, so a replaced picture can be
    // told from an untouched one. The Chinese sprite is set in both cases and must not be used as
    // a substitute for a missing English one.
    auto make = [&](std::shared_ptr<const engine::Sprite> english) {
        engine::SceneObject& o = world.createObject("Title");
        auto* image = o.addComponent<engine::Image>();
        image->setSprite(own);
        auto* lan = o.addComponent<LanImage>();
        lan->spriteZh = zh;
        lan->spriteEn = std::move(english);
        return image;
    };
    engine::Image* withEnglish = make(en);
    engine::Image* withoutEnglish = make(nullptr);
    frame();
    // Shared pointers compare by address, so this demands the very same sprite object and not one
    // with an equal name.
    EXPECT_EQ(withEnglish->sprite(), en);
    EXPECT_EQ(withoutEnglish->sprite(), own);  // no picture for the language: the scene's stays
}

}  // namespace
