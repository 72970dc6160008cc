// The clips and templates the game names by data are in the shipped resource store.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/SoundMgr.h"
#include "engine/base/Json.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

namespace {

struct ShippedMedia : ::testing::Test {
    ShippedMedia() : previousRoot(engine::Resources::root()) {
        engine::Resources::clearCache();
        engine::Resources::setRoot(std::string(WUXIA_SOURCE_DIR) + "/data");
    }
    ~ShippedMedia() override {
        engine::Resources::clearCache();
        engine::Resources::setRoot(previousRoot);
    }
    std::filesystem::path previousRoot;
    engine::World world;
};

TEST_F(ShippedMedia, EverySoundTheGameNamesHasAClip) {
    std::vector<std::string> names = {"Upgrade", "BOMB1", "LASER1", "LASER2", "LASER3"};
    for (int k = 1; k <= 7; ++k) names.push_back("PUNCH" + std::to_string(k));
    for (int k = 1; k <= 4; ++k) names.push_back("KICK" + std::to_string(k));
    // The battle music is named by the game configuration.
    if (const auto text = engine::Resources::loadText("Config/GameConfig")) {
        const auto config = engine::parseJson(*text, "Config/GameConfig");
        ASSERT_TRUE(config);
        for (const char* member : {"BossLevelBgm", "NormalLevelBgm"})
            if (config->contains(member)) names.push_back((*config)[member].get<std::string>());
    } else {
        names.insert(names.end(), {"NormalBattle", "BossBattle"});
    }
    for (const auto& name : names) {
        const auto clip = SoundMgr::Instance()->LoadClip(name);
        ASSERT_TRUE(clip) << name;
        ASSERT_TRUE(clip->length()) << name;
        EXPECT_GT(*clip->length(), 0.1f) << name;
    }
}

}  // namespace
