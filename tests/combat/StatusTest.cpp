// The fighter's status on a headless game: health, attack and fighting power from the equipped skills,
// the meridian lines, the school and worn equipment, the double-attack boost, damage clamps and death.
#include <gtest/gtest.h>

#include "combat/FightField.h"
#include "combat/fighter/CAcupoint.h"
#include "combat/fighter/CEquipment.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/PlayerSaveData.h"
#include "features/school/SchoolHelper.h"
#include "skills/SkillGroup.h"

namespace {

using Group = SkillGroupData::GroupType;
using Effect = EquipmentData::EquipmentEffect;
using EffectType = EquipmentData::EffectType;

class StatusTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(GameManager::Instance()->gameMode(), GameManager::GameMode::SceneLevelMode);
        hero = field.place("Hero", CControler::CType::Player, 0, 1000);
        field.frames(1);  // the status finds its fighter at start
        BattleManager::Instance()->playerCtl = hero;
        SchoolHelper::schoolEffects().clear();
    }

    CStatus& status() { return *hero->Status(); }
    SkillGroup& group(Group type) { return *GameManager::Instance()->GetSkillGroup(type); }
    // The star-1 row of the group's first skill, given the numbers a test needs: the row the player's
    // record reads.
    void setRow(Group type, double health, double attack) {
        auto* row = const_cast<SkillGroupData::SingleSkillData*>(group(type).GetSingleSkillData(0, 1));
        ASSERT_TRUE(row);
        row->BaseHealth = health;
        row->BaseAttack = attack;
    }
    void setMultipliers(float ehp, float ahp, float shp, float eatk, float aatk, float satk) {
        status().equip_hp_addtion = ehp;
        status().acupoint_hp_addtion = ahp;
        status().school_hp_addtion = shp;
        status().equip_atk_addtion = eatk;
        status().acupoint_atk_addtion = aatk;
        status().school_atk_addtion = satk;
    }
    // A worn piece with exactly these bonuses (the shipped armour, its effects replaced).
    void wear(std::vector<Effect> effects) {
        auto data = GameConfigMgr::Instance()->FindEquipmentData("Bamboo_Armor");
        ASSERT_TRUE(data);
        for (auto& setup : data->qualitySetups) {
            setup.equipmentEffects = effects;
            setup.unitIdentity.clear();
        }
        hero->cEquipment()->LoseEquipment(PlayerEquipment("Bamboo_Armor", QualityLevel::White));
        ASSERT_TRUE(hero->cEquipment()->GainEquipment(PlayerEquipment("Bamboo_Armor", QualityLevel::White)));
    }

    FightField field;
    CControler* hero = nullptr;
};

TEST_F(StatusTest, SkillsAndMultipliersGiveHealthAttackAndPower) {
    struct Case {
        const char* what;
        double baseHealth;
        int mergeLevel;
        float ehp, ahp, shp, eatk, aatk, satk;
        double skillHealth, totalHealth, power, attack;
    };
    // Row of the first skill of group A: health 120.5, attack 33.3. The power's 0.05 is single precision.
    const Case cases[] = {
        {"one skill at merge level 2, plain multipliers", 1000, 2, 1, 1, 1, 1, 1, 1, 271.125, 1271.125,
         17.302500257827344, 74.924999999999997},
        {"merge level 3 under equipment, meridian and school multipliers", 1000, 3, 1.1f, 1.25f, 1.05f, 1.2f,
         1.3f, 1.15f, 406.6875, 2030.9050299140604, 39.438912368833662, 201.62317143622906},
        {"merge level 40, where single and double precision part ways", 2500.75, 40, 1.1f, 1.25f, 1.05f, 1.2f,
         1.3f, 1.15f, 1332408544.6732714, 1923668401.164561, 129211603.09292601, 660567232.643628},
    };
    setRow(Group::A, 120.5, 33.3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        status().BaseHealth = c.baseHealth;
        setMultipliers(c.ehp, c.ahp, c.shp, c.eatk, c.aatk, c.satk);
        hero->playerEquipGroup = {{0, EquipGroup(c.mergeLevel, &group(Group::A))}};
        hero->DoRefreshStatusPower();
        EXPECT_DOUBLE_EQ(status().skillTotalHealth(), c.skillHealth);
        EXPECT_EQ(status().totalHealth(), c.totalHealth);
        EXPECT_EQ(status().battlePower, c.power);
        status().CalculatePlayerAtk(33.3 * std::pow(1.5, c.mergeLevel), Group::A, 0);
        EXPECT_EQ(status().GetAttack(), c.attack);
    }
}

TEST_F(StatusTest, NoSkillGivesNoSkillHealthAndNoPower) {
    setMultipliers(1.5f, 2, 1, 1, 1, 1);
    hero->playerEquipGroup.clear();
    hero->DoRefreshStatusPower();
    EXPECT_EQ(status().skillTotalHealth(), 0);
    EXPECT_EQ(status().battlePower, 0);
    EXPECT_EQ(status().totalHealth(), 1000 * 1.5 * 2);
}

TEST_F(StatusTest, MeridianLinesSumTheirOpenedPointsAndCompletedEffects) {
    CAcupoint& meridians = *hero->cAcupoint();
    EXPECT_EQ(meridians.GetTotalAtkAddtion(), 1);
    EXPECT_EQ(meridians.GetAtkMulti(), 2);
    EXPECT_EQ(meridians.GetBonusMulti(), 2);
    EXPECT_EQ(meridians.GetAtkDurationMulti(), 1);
    EXPECT_EQ(meridians.GetGainAcuEnhance(), 0);

    // The first line open to its third point: three points of 0.01 each, the line not complete.
    meridians.GainAcupoint(1, 2);
    EXPECT_EQ(meridians.GetTotalAtkAddtion(), 1.02999997f);
    EXPECT_EQ(status().acupoint_atk_addtion, 1.02999997f);
    EXPECT_EQ(meridians.GetAtkDurationMulti(), 1);
    EXPECT_EQ(meridians.GetAcuNextPointIndex(1), 3);
    EXPECT_EQ(meridians.GetAcuNextPointIndex(5), 0);

    // The first line complete (its double-attack duration 1.5), the fifth complete (double attack x3),
    // and the first point of the sixth opened: the multiplier stays that of the fifth.
    meridians.GainAcupoint(1, 4);
    meridians.GainAcupoint(5, 7);
    meridians.GainAcupoint(6, 0);
    EXPECT_EQ(meridians.GetTotalAtkAddtion(), 1.50999999f);
    EXPECT_EQ(status().acupoint_hp_addtion, 1.50999999f);
    EXPECT_EQ(meridians.GetAtkDurationMulti(), 1.5f);
    EXPECT_EQ(meridians.GetAtkMulti(), 3);
    EXPECT_EQ(meridians.GetBonusMulti(), 2);

    // Setting a line lower is accepted as given.
    meridians.GainAcupoint(5, 1);
    EXPECT_EQ(meridians.GetAtkMulti(), 2);
    EXPECT_EQ(meridians.GetAcuNextPointIndex(5), 2);
}

TEST_F(StatusTest, EveryLineCompleteCountsGatheringAndTreasureLines) {
    CAcupoint& meridians = *hero->cAcupoint();
    meridians.InitCAcupoionts({{1, 4}, {2, 5}, {3, 6}, {4, 5}, {5, 7}, {6, 8}, {7, 10}});
    EXPECT_EQ(meridians.GetTotalHpAddtion(), 3.32999992f);
    EXPECT_EQ(meridians.GetGainAcuEnhance(), 1);
    EXPECT_EQ(meridians.GetTreasureAddition(), 1);
    EXPECT_EQ(meridians.GetBonusDurationMulti(), 1.5f);
    EXPECT_EQ(meridians.GetAutoDurationMulti(), 2);
    EXPECT_EQ(meridians.GetBonusMulti(), 3);
    // Meditation follows the hero's one gathering line: half the daily count.
    const auto& config = *GameConfigMgr::Instance()->gameConfig();
    EXPECT_EQ(config.GetDayGainAcuCount(), config.DaylyGainAcuCount / 2);
}

TEST_F(StatusTest, UnknownOrOverlongSavedLineIsSkippedWithOneWarningAndKept) {
    CAcupoint& meridians = *hero->cAcupoint();
    meridians.InitCAcupoionts({{99, 3}, {1, 40}, {1, 0}});
    meridians.GainAcupoint(77, 1);
    meridians.InitCAcupoionts({{99, 3}});
    EXPECT_EQ(meridians.GetTotalAtkAddtion(), 1.00999999f);
    EXPECT_EQ(meridians.GetAtkMulti(), 2);
    int warnings = 0;
    for (const auto& m : field.harness.log().messages())
        warnings += m.text.find("saved meridian line 99") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    const auto saved = meridians.ToSaveData();
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0].uid, 99);
    EXPECT_EQ(saved[0].unlockIndex, 3);
    EXPECT_EQ(saved[2].uid, 77);
}

TEST_F(StatusTest, SchoolAndEquipmentBonusesReachAttackHealthAndPower) {
    setRow(Group::A, 100, 40);
    hero->playerEquipGroup = {{0, EquipGroup(0, &group(Group::A))}};
    SchoolHelper::schoolEffects() = {
        {EffectType::AtkAddition, {"0.1"}},
        {EffectType::HpAddition, {"0.25"}},
        {EffectType::EnhanceSkillAtk, {"A,1", "0.5"}},
        {EffectType::EnhanceSkillHp, {"A,1", "1"}},
        {EffectType::EnhanceSkillAtk, {"B,1", "9"}},
    };
    status().onSchoolChange();
    EXPECT_EQ(status().school_atk_addtion, 1.1f);
    EXPECT_EQ(status().school_hp_addtion, 1.25f);
    // The school's per-skill health doubles the skill's health; the power ignores it.
    EXPECT_EQ(status().skillTotalHealth(), 200);
    EXPECT_EQ(status().battlePower,
              (40 * 1.0 * 1 * 1 * static_cast<double>(1.1f) + 100 * 1.0 * 1 * 1 * 1.25) *
                  static_cast<double>(0.05f));

    // A worn piece: attack +20 %, health +50 %, the first skill of group A's attack +30 %.
    wear({{EffectType::AtkAddition, {"0.2"}},
          {EffectType::HpAddition, {"0.5"}},
          {EffectType::EnhanceSkillAtk, {"A,1", "0.3"}}});
    EXPECT_EQ(status().equip_atk_addtion, 1.2f);
    EXPECT_EQ(status().equip_hp_addtion, 1.5f);
    status().CalculatePlayerAtk(40, Group::A, 0);
    EXPECT_EQ(status().totalAttack, static_cast<double>(1.2f) * 40 * 1 * static_cast<double>(1.1f) *
                                        static_cast<double>(1.3f) * 1.5);
}

TEST_F(StatusTest, DamageAndHealStayWithinTheTotalAndOnlyDamageTellsListeners) {
    status().Reborn();
    int told = 0;
    status().SetStatusChanged([&] { ++told; });
    status().GetDamage(5000);
    EXPECT_EQ(status().curHealth(), 0);
    status().GetDamage(-300);
    EXPECT_EQ(status().curHealth(), 300);
    status().Revover(1e9);
    EXPECT_EQ(status().curHealth(), status().totalHealth());
    EXPECT_EQ(told, 2);
}

TEST_F(StatusTest, DeathListenersRunOncePerLife) {
    int deaths = 0;
    status().onDead.push_back([&] { ++deaths; });
    status().GetDamage(1e9);
    status().InvokeOnDead();
    status().InvokeOnDead();
    EXPECT_EQ(deaths, 1);
    status().Reborn();
    status().InvokeOnDead();  // alive: nothing
    status().GetDamage(1e9);
    status().InvokeOnDead();
    EXPECT_EQ(deaths, 2);
}

TEST_F(StatusTest, DoubleAttackBoostRaisesHeroAttackAndHealthOnly) {
    CControler* enemy = field.place("Enemy", CControler::CType::Snotlings, 3, 500, 80);
    field.frames(1);
    status().SetTotalAttack(100);
    status().Reborn();
    status().GetDamage(200);  // 800 of 1000
    EXPECT_EQ(status().doubleMultiRate(), 1);

    GameManager::Instance()->SyncDoubleAttack();
    EXPECT_GT(GameManager::Instance()->GetDoubleAttackRestTime(), 0);
    EXPECT_EQ(status().doubleMultiRate(), 2);
    EXPECT_EQ(status().GetAttack(), 200);
    EXPECT_EQ(status().totalHealth(), 2000);
    // The current health rises by as much as the total did, never past it.
    EXPECT_EQ(status().curHealth(), 1800);
    GameManager::Instance()->SyncDoubleAttack();
    EXPECT_EQ(status().curHealth(), 2000);
    EXPECT_EQ(enemy->Status()->GetAttack(), 80);

    // In the challenge mode the boost does not count.
    GameManager::Instance()->SetGameMode(GameManager::GameMode::ChallengeMode);
    EXPECT_EQ(status().doubleMultiRate(), 1);
    GameManager::Instance()->SetGameMode(GameManager::GameMode::SceneLevelMode);

    // A completed double-attack line and an equipment bonus set the rate.
    hero->cAcupoint()->GainAcupoint(5, 7);
    wear({{EffectType::DoubleAddtion, {"0.5"}}});
    EXPECT_EQ(status().doubleMultiRate(), 3.5f);
}

TEST_F(StatusTest, DemoModeGivesNoSkillHealth) {
    setRow(Group::A, 100, 40);
    hero->playerEquipGroup = {{0, EquipGroup(3, &group(Group::A))}};
    GameManager::Instance()->SetGameMode(GameManager::GameMode::ShowMode);
    status().CalculateSkillHealth();
    EXPECT_EQ(status().skillTotalHealth(), 0);
    GameManager::Instance()->SetGameMode(GameManager::GameMode::SceneLevelMode);
    status().CalculateSkillHealth();
    EXPECT_EQ(status().skillTotalHealth(), 100 * 3.375);
}

}  // namespace
