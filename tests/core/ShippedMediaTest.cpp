// The clips and templates the game names by data are in the shipped resource store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "core/fx/EffectManager.h"
#include "core/fx/EffectString.h"
#include "core/fx/SoundMgr.h"
#include "engine/TestEnv.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"

namespace {

// Every test gets its own world, which is built before the constructor body points the resource
// store at the shipped data.
struct ShippedMedia : ::testing::Test {
    ShippedMedia() { enginetest::useSourceResources("data"); }
    engine::World world;
};

TEST_F(ShippedMedia, EverySoundTheGameNamesHasAClip) {
    // Five fixed names, PUNCH1 to PUNCH7 and KICK1 to KICK4 make 16, and the two music names bring
    // the list to 18. A sound named by new game code has to be added by hand, because the sources
    // are not searched for sounds.
    std::vector<std::string> names = {"Upgrade", "BOMB1", "LASER1", "LASER2", "LASER3"};
    for (int k = 1; k <= 7; ++k) names.push_back("PUNCH" + std::to_string(k));
    for (int k = 1; k <= 4; ++k) names.push_back("KICK" + std::to_string(k));
    // The battle music is named by the game configuration.
    if (const auto text = engine::Resources::loadText("Config/GameConfig")) {
        const auto config = engine::parseJson(*text, "Config/GameConfig");
        ASSERT_TRUE(config);
        // A music member missing from the configuration is skipped without failing; the two
        // literal names below are checked only when there is no configuration text at all.
        for (const char* member : {"BossLevelBgm", "NormalLevelBgm"})
            if (config->contains(member)) names.push_back((*config)[member].get<std::string>());
    } else {
        names.insert(names.end(), {"NormalBattle", "BossBattle"});
    }
    for (const auto& name : names) {
        const auto clip = SoundMgr::Instance()->LoadClip(name);
        ASSERT_TRUE(clip) << name;
        // The length is tested for a value before it is read, and must exceed 0.1, so a clip that
        // loads but holds next to nothing fails too.
        ASSERT_TRUE(clip->length()) << name;
        EXPECT_GT(*clip->length(), 0.1f) << name;
    }
}

// Quoted texts of the game's sources that read as effect strings ("CartoonyPunchLight,0,1,0").
std::set<std::string> effectStringsInCode() {
    namespace fs = std::filesystem;
    const fs::path root = WUXIA_SOURCE_DIR;
    std::set<std::string> names;
    for (const char* folder : {"core", "combat", "skills", "screens", "features", "tutorials"}) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& file : fs::recursive_directory_iterator(root / folder)) {
            if (file.path().extension() != ".h" && file.path().extension() != ".cpp") continue;
            std::ifstream in(file.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string code = text.str();
            // Quotes are taken in pairs: open jumps to the closing quote and the loop's step
            // searches after it. In "a" + "b" the quotes sit at 0, 2, 6 and 8, so the literals are
            // a and b, not the text between them.
            for (size_t open = code.find('"'); open != std::string::npos; open = code.find('"', open + 1)) {
                const size_t close = code.find('"', open + 1);
                if (close == std::string::npos) break;
                const std::string literal = code.substr(open + 1, close - open - 1);
                open = close;
                // An effect string has four fields, hence exactly three commas, and no spaces;
                // this drops ordinary messages such as "one, two, three, four".
                if (std::count(literal.begin(), literal.end(), ',') != 3 ||
                    literal.find(' ') != std::string::npos)
                    continue;
                const size_t comma = literal.find(',');
                // The name must be non-empty and start with a letter, so "0,0,1,0" is dropped. The
                // cast matters because isalpha is undefined for negative char values.
                const bool nameLike =
                    comma > 0 && (std::isalpha(static_cast<unsigned char>(literal[0])) != 0);
                if (!nameLike) continue;
                engine::LogCapture quiet;  // a text that only looks similar is not ours to judge
                if (const auto parsed = EffectString::Parse(literal)) names.insert(parsed->name);
            }
        }
    }
    return names;
}

TEST_F(ShippedMedia, EveryEffectTheCodeNamesHasATemplateThatShows) {
    std::set<std::string> names = effectStringsInCode();
    for (const auto& path : engine::Resources::list("Prefabs/Effect"))
        names.insert(path.substr(std::string("Prefabs/Effect/").size()));
    names.insert("HealOnce");
    names.insert("effect_C1");
    engine::LogCapture log;
    for (const auto& name : names) {
        EXPECT_TRUE(engine::Resources::exists("Prefabs/Effect/" + name))
            << "no template for the effect " << name;
        EffectManager::Instance()->ShowEffect(name, nullptr, {}, 0.5f, false);
        // No frame is stepped between rounds, so effects of earlier names may still be in the
        // world. The last component has to be the one just shown, and the identity check tells
        // when it is an earlier one.
        const auto shown = world.findComponents<EffectRecyle>();
        ASSERT_FALSE(shown.empty()) << name;
        EXPECT_EQ(shown.back()->effect_identity(), name);
        EXPECT_NE(shown.back()->getComponent<engine::ParticleSystem>(), nullptr) << name;
    }
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

TEST_F(ShippedMedia, TheMoneyAndCoinFlightsHaveTemplatesThatShowAPicture) {
    engine::LogCapture log;
    for (const char* name : {"MoneyEffect", "CoinEffect"}) {
        engine::SceneObject* icon =
            engine::Resources::instantiate(std::string("Prefabs/UI/UIEffect/") + name, nullptr);
        // The null checks assert, ending the test, because the lines after them dereference the
        // pointers.
        ASSERT_NE(icon, nullptr) << name;
        const auto* image = icon->getComponent<engine::Image>();
        ASSERT_NE(image, nullptr) << name;
        EXPECT_NE(image->sprite(), nullptr) << name;
        EXPECT_FALSE(image->raycastTarget()) << name;  // a flying icon never catches a tap
    }
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
}

}  // namespace
