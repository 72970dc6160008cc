// The configuration manager: load order, lookups, derived values and what a fault leaves behind.
#include <gtest/gtest.h>

#include "core/ConfigFixture.h"
#include "core/Utils.h"
#include "core/text/LanManager.h"

namespace {

class GameConfigMgrTest : public ConfigFixture {};

// Keeps the order of the list it is given, so comparing its result checks the order of the pieces
// as well as which ones are present. The pointers are dereferenced unchecked, so a null entry
// would crash the test.
std::vector<std::string> identities(const std::vector<std::shared_ptr<EquipmentData>>& pieces) {
    std::vector<std::string> ids;
    for (const auto& p : pieces) ids.push_back(p->Identity);
    return ids;
}

TEST_F(GameConfigMgrTest, LookupsByIdentifier) {
    auto& mgr = load("basic");
    EXPECT_EQ(errorsWith({}), 0);
    ASSERT_TRUE(mgr.gameConfig());
    EXPECT_EQ(mgr.gameConfig()->unlockEquipLevel, 8);
    EXPECT_EQ(mgr.gameConfig()->minMergeLv, 5);  // absent from the asset: the code's default
    EXPECT_EQ(mgr.FindSkillData("SkillA12")->stateName, "SkillA12");
    EXPECT_FALSE(mgr.FindSkillData("SkillZ"));
    EXPECT_EQ(mgr.FindEnemyDataByUid("Chief")->enemyType, EnemyData::EnemyType::Boss);
    EXPECT_FALSE(mgr.FindEnemyDataByUid(""));
    const auto* level1 = mgr.FindEnemyDataByLv(1);
    // An assertion here and on the size below, since the next lines dereference the pointer and
    // index the list. A level without enemies answers a null pointer, as level 3 does, not an
    // empty list.
    ASSERT_NE(level1, nullptr);
    ASSERT_EQ(level1->size(), 2u);
    EXPECT_EQ((*level1)[0]->Identity, "Bandit");  // load order
    EXPECT_EQ(mgr.FindEnemyDataByLv(3), nullptr);
    EXPECT_EQ(mgr.FindSpawnData("SpawnBoss")->spawnList.size(), 1u);
    EXPECT_FALSE(mgr.FindSpawnData("Spawn9"));
    EXPECT_EQ(mgr.FindUnitsData("IronSet")->unitEffects.size(), 1u);
    EXPECT_FALSE(mgr.FindUnitsData("GoldSet"));
    EXPECT_EQ(mgr.FindAcupointsData(2)->acupoints.size(), 7u);
    EXPECT_FALSE(mgr.FindAcupointsData(4));
    EXPECT_EQ(mgr.FindEquipmentData("Sword")->FindQualityByLevel(QualityLevel::Blue)->equipmentName,
              "Sword_Blue");
    // Two different misses are told apart: the sword exists but has no Gold entry, so the quality
    // lookup gives null, while an unknown identifier such as "Shield" already fails at the
    // equipment lookup.
    EXPECT_EQ(mgr.FindEquipmentData("Sword")->FindQualityByLevel(QualityLevel::Gold), nullptr);
    EXPECT_FALSE(mgr.FindEquipmentData("Shield"));
    EXPECT_EQ(mgr.MaxSkillLv(), 0);
    EXPECT_EQ(Utils::MoneyUnit(), (std::vector<std::string>{"万", "亿"}));
}

TEST_F(GameConfigMgrTest, FreeEquipmentLeavesOutOnlyTheLowerCaseTestWord) {
    // "TestSword" stays in the weapon list because the match on the word is case-sensitive. A
    // filter that ignored case would drop it and break the first expectation. A type without
    // pieces gives an empty list.
    auto& mgr = load("basic");
    EXPECT_EQ(identities(mgr.FindEquipmentByType(EquipmentData::EquipmentTpye::Weapon)),
              (std::vector<std::string>{"Sword", "TestSword"}));
    EXPECT_EQ(identities(mgr.FindEquipmentByType(EquipmentData::EquipmentTpye::Armor)),
              (std::vector<std::string>{"Robe"}));
    EXPECT_TRUE(mgr.FindEquipmentByType(EquipmentData::EquipmentTpye::Shoe).empty());
}

TEST_F(GameConfigMgrTest, RanksByIndex) {
    auto& mgr = load("basic");
    // The index counts from 0, so 2 is the last of three ranks. Both 3 and -1 must give null
    // instead of reading outside the list.
    ASSERT_NE(mgr.FindLevelInfo(2), nullptr);
    EXPECT_EQ(mgr.FindLevelInfo(2)->levelName, "一代宗师");
    EXPECT_EQ(mgr.FindLevelInfo(3), nullptr);
    EXPECT_EQ(mgr.FindLevelInfo(-1), nullptr);
}

TEST_F(GameConfigMgrTest, HighestAcupointLineAndItsLastPoint) {
    auto& three = load("basic");  // lines 1, 2 and 3 of 5, 7 and 9 points
    EXPECT_EQ(three.MaxAcupointUid(), 3);
    EXPECT_EQ(three.MaxAcupointIndex(), 8);
    auto& one = load("one_line");  // line 1 alone never moves the initial values
    EXPECT_EQ(one.MaxAcupointUid(), 1);
    EXPECT_EQ(one.MaxAcupointIndex(), 0);
}

TEST_F(GameConfigMgrTest, MeditationUnderTheGatheringEnhancement) {
    auto& mgr = load("one_line");
    const auto& config = *mgr.gameConfig();
    EXPECT_EQ(config.GetDayGainAcuCount(), 8);
    EXPECT_DOUBLE_EQ(config.GetGainAcuPowerMulti(), 1);
    // The count halves with each step of e: 8 >> 0 is 8, 8 >> 1 is 4, then 2, 1, and 8 >> 4 is 0.
    const int counts[] = {8, 4, 2, 1, 0};
    for (int e = 0; e <= 4; ++e) {
        // The source is set on the class, not on this configuration object, and the count is asked
        // for again after each change without reloading. A count computed once at load time would
        // stay at 8 and fail from e = 1 on. The lambda copies e, so it does not depend on the loop
        // variable staying alive.
        GameConfig::SetGainAcuEnhanceSource([e] { return e; });
        EXPECT_EQ(config.GetDayGainAcuCount(), counts[e]) << "e = " << e;
    }
    GameConfig::SetGainAcuEnhanceSource([] { return 2; });
    EXPECT_FLOAT_EQ(config.GetGainAcuOnceDuration(), 14400);
    EXPECT_DOUBLE_EQ(config.GetGainAcuPowerMulti(), 6.25);
    // Shifting a 32-bit integer by 40 is undefined in C++, so the result for such a source cannot
    // be left to a bare shift. The expected answer is 0, the same as for e = 4.
    GameConfig::SetGainAcuEnhanceSource([] { return 40; });  // more lines than bits: no meditation left
    EXPECT_EQ(config.GetDayGainAcuCount(), 0);
}

TEST_F(GameConfigMgrTest, BuffIconsByKind) {
    auto& mgr = load("basic");
    // The icon is asserted non-null before its kind is read. A kind without an entry, here du,
    // answers null, so callers have to check before using the icon.
    const auto* icon = mgr.gameConfig()->GetBuffIcon(CBuffType::baoji);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->buffType, CBuffType::baoji);
    EXPECT_EQ(mgr.gameConfig()->GetBuffIcon(CBuffType::du), nullptr);
}

TEST_F(GameConfigMgrTest, AMissingGameConfigurationIsFatalAndNamesThePath) {
    auto& mgr = load("missing");
    EXPECT_FALSE(mgr.IsLoaded());
    EXPECT_EQ(errorsWith({"Fatal", "Config/GameConfig", "missing"}), 1);
    EXPECT_FALSE(mgr.FindSecenLevelData(1));  // lookups stay safe on the empty configuration
    EXPECT_EQ(mgr.MaxSceneLevel(), 0);
    // During the fixture's load the failure ends up in the log and the manager is still handed
    // back, with IsLoaded() false. Calling Load() directly lets the exception out, and its text
    // must carry the path too. FAIL() is reached if nothing is thrown; another exception type
    // would escape this handler and fail the test as well.
    try {
        mgr.Load();
        FAIL() << "loading without a game configuration went on";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Config/GameConfig"), std::string::npos);
    }
}

// Every repeated key is logged with the asset that repeats it; the first stays and loading goes on.
TEST_F(GameConfigMgrTest, RepeatedKeysKeepTheFirstAndLoadingGoesOn) {
    auto& mgr = load("faults");
    struct Case {
        std::string_view asset, what;
    };
    const Case cases[] = {
        {"Config/Skills/SkillA11_copy", "Skill Data Same Identity = SkillA11"},
        {"Config/Enemy/Bandit_copy", "repeated enemy identity \"Bandit\""},
        {"Config/SpawnEnemy/Spawn1_copy", "repeated spawn set identity \"Spawn1\""},
        {"Config/Acupoint/Line1_copy", "repeated acupoint line uid 1"},
        {"Config/Equipment/Sword_copy", "repeated equipment identity \"Sword\""},
        {"Config/Unit/IronSet_copy", "repeated equipment set identity \"IronSet\""},
        {"Config/GameConfig", "repeated buff kind baoji"},
    };
    // Exactly one error per case: zero would mean a silent drop, two that the same repeat was
    // reported twice.
    for (const auto& c : cases) EXPECT_EQ(errorsWith({c.asset, c.what}), 1) << c.asset;

    EXPECT_EQ(mgr.FindSkillData("SkillA11")->skillName, "罗汉拳");
    EXPECT_EQ(mgr.FindEnemyDataByUid("Bandit")->EnemyLevel, 1);
    EXPECT_EQ(mgr.FindEnemyDataByLv(5), nullptr);  // the repeat joins no level list either
    EXPECT_EQ(mgr.FindSpawnData("Spawn1")->spawnList.size(), 2u);
    EXPECT_EQ(mgr.FindAcupointsData(1)->acupoints.size(), 5u);
    EXPECT_EQ(mgr.FindEquipmentData("Sword")->equipmentTpye, EquipmentData::EquipmentTpye::Weapon);
    // The sword stays a weapon and no shoe turns up, so the rejected copy must not enter the list
    // by type after losing the lookup by identifier.
    EXPECT_TRUE(mgr.FindEquipmentByType(EquipmentData::EquipmentTpye::Shoe).empty());
    EXPECT_EQ(mgr.FindUnitsData("IronSet")->unitEffects.size(), 1u);
    // Entry 0 is the first one in the asset. Comparing with it shows that the later baoji entry
    // did not overwrite the icon the lookup returns.
    EXPECT_EQ(mgr.gameConfig()->GetBuffIcon(CBuffType::baoji)->buffIcon,
              mgr.gameConfig()->buffIcons[0].buffIcon);
    EXPECT_NE(mgr.gameConfig()->GetBuffIcon(CBuffType::xixue), nullptr);  // the step went on past the repeat
    // The last steps ran: equipment sets load after equipment, star tables last of all.
    EXPECT_TRUE(mgr.FindSkillGroup(SkillGroupData::GroupType::A));
}

// The repeated skill is translated too: the asset is shared with whoever else loads it.
TEST_F(GameConfigMgrTest, EverySkillNameIsTranslatedEvenARepeatedOne) {
    auto english = std::make_shared<LanObject>();
    english->Id = "en";
    // The first element spells out std::pair because the element type of the braced list is
    // deduced from it; the plain braces after it could not be deduced alone.
    for (const auto& [zh, en] : {std::pair{"罗汉拳", "Arhat Fist"},
                                 {"拳", "Fist"},
                                 {"重复的招式", "Repeated Move"},
                                 {"重", "Rep"},
                                 {"承浆", "Chengjiang"},
                                 {"少林寺", "Shaolin"}})
        english->listLan.push_back({zh, en});
    // The translator is created in the callback because names are translated while the
    // configuration loads. Adding it after load() returned would leave the Chinese names in place.
    auto& mgr = load("faults", [&](engine::World& world) {
        auto* lan = world.createObject("LanManager").addComponent<LanManager>();
        lan->lanEn = english;
    });
    EXPECT_EQ(errorsWith({"Skill Data Same Identity = SkillA11"}), 1);
    EXPECT_EQ(mgr.FindSkillData("SkillA11")->skillName, "Arhat Fist");
    EXPECT_EQ(mgr.FindSkillData("SkillA11")->skillTypeName, "Fist");
    // Fetched by path, since the manager keeps the first skill under this identity and its lookup
    // cannot reach the repeat.
    const auto repeated = engine::Resources::load<SkillData>("Config/Skills/SkillA11_copy");
    ASSERT_TRUE(repeated);
    EXPECT_EQ(repeated->skillName, "Repeated Move");
    EXPECT_EQ(repeated->skillTypeName, "Rep");
    EXPECT_EQ(mgr.ChallengeDatas[0].mapName, "Shaolin");
    // A second load with the same word list, on the configuration whose acupoint line holds both a
    // listed and an unlisted name.
    const auto line = load("one_line", [&](engine::World& world) {
                          world.createObject("LanManager").addComponent<LanManager>()->lanEn = english;
                      }).FindAcupointsData(1);
    EXPECT_EQ(line->acupoints[2].acupName, "天突");  // no entry: the Chinese text stays
    EXPECT_EQ(line->acupoints[0].acupName, "Chengjiang");
}

TEST_F(GameConfigMgrTest, ARepeatedEquipmentQualityKeepsTheFirstEntry) {
    auto& mgr = load("faults");
    const auto twice = mgr.FindEquipmentData("Twice");
    ASSERT_TRUE(twice);
    // Two entries claim Blue. The first, 青玉佩, answers the lookup, and the error names the dropped
    // 蓝玉佩. Gold being found shows that the repeat does not cost the piece its other qualities.
    EXPECT_EQ(twice->FindQualityByLevel(QualityLevel::Blue)->equipmentName, "青玉佩");
    EXPECT_EQ(twice->FindQualityByLevel(QualityLevel::Gold)->needMat, 3);
    EXPECT_EQ(errorsWith({"蓝玉佩"}), 1);
    EXPECT_EQ(errorsWith({"青玉佩"}), 0);
}

// A second manager (one placed in a scene, say) runs its own loading, as every component does; the
// first stays the one everybody reaches, and the shared assets are not read twice over.
TEST_F(GameConfigMgrTest, ASecondManagerLoadsItsOwnCopy) {
    auto& first = load("basic");
    // Loading is finished as soon as addComponent returns: IsLoaded() is checked without stepping
    // the world.
    auto* second = engine::World::current().createObject("Placed").addComponent<GameConfigMgr>();
    EXPECT_TRUE(second->IsLoaded());
    EXPECT_EQ(GameConfigMgr::Instance(), &first);
    EXPECT_EQ(second->MaxSceneLevel(), first.MaxSceneLevel());
    EXPECT_EQ(second->MaxBuyLevel(), first.MaxBuyLevel());
    // Compares the pointers, not the contents: both managers must hold the same skill object. The
    // levels and challenge counts above and below are compared by value, as each manager fills its
    // own tables.
    EXPECT_EQ(second->FindSkillData("SkillA12"), first.FindSkillData("SkillA12"));
    EXPECT_EQ(second->ChallengeDatas.size(), first.ChallengeDatas.size());
    EXPECT_EQ(errorsWith({}), 0);
}

}  // namespace
