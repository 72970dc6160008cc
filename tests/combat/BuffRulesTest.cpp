// Buff recording, application, expiry and effects on a duel of the hero and one enemy, the damage
// formula, the rolls through the seeded random source, poison ticks and the buff texts.
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "combat/FightField.h"
#include "combat/buffs/BuffHelper.h"
#include "combat/buffs/CBuffer.h"
#include "combat/fighter/CEquipment.h"
#include "core/Utils.h"
#include "core/config/GameConfigMgr.h"
#include "core/text/ExtensionLan.h"
#include "core/text/TextFormat.h"
#include "engine/base/Random.h"
#include "support/ScriptedRandom.h"

namespace {

using T = CBuffType;
using Used = CControler::UsedBuff;
using EffectType = EquipmentData::EquipmentEffect;

// The parameters are positional and each kind reads its own: for du {0.1f, 3} is the share of the
// attack and the number of ticks, for baoji {30} is a chance. Left empty, as for paidu, the buff
// carries none.
BuffData buff(T type, std::vector<float> params = {}) {
    BuffData data;
    data.buffType = type;
    data.buffParams = std::move(params);
    return data;
}

// 2147483647 has all 31 lower bits set, so subtracting a filter clears just that filter's bits
// with no borrow. What remains lets through the kinds not listed, xuli and pofang among them.
const int kHeroTurn = 2147483647 - Utils::GetBuffTypeFilter({T::du, T::qianghua, T::paidu});
// Here the kinds are listed, not left out. du and paidu pass only this filter of the two, pofang
// passes both, and qianghua passes neither, so a test has to pick the filter that lets its buff
// through.
const int kAttackEnd = Utils::GetBuffTypeFilter({T::du, T::shuairuo, T::pofang, T::tiebi, T::paidu});

// Each test gets a new fixture and so a new duel. The tests drive the fighters' buff calls by
// hand, passing the attack counter and the turn themselves, so a lifetime can be checked without
// playing a fight.
class BuffRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::tie(hero, enemy) = field.duel(3, true);
        // The base health is set before Reborn, which fills the current health from it. The
        // expected values below count down from a full 10000 on both sides.
        hero->Status()->BaseHealth = 10000;
        enemy->Status()->BaseHealth = 10000;
        hero->Status()->Reborn();
        enemy->Status()->Reborn();
    }
    // Some tests install a scripted source with only a few draws. It is global, so without this
    // the next test would go on drawing from that script.
    void TearDown() override { engine::Random::restoreDefault(); }

    // The result points into the fighter's own list, so read it before the next call that records
    // or clears buffs. It is null when the kind is not recorded.
    const Used* recorded(const CControler* c, T type) {
        for (const auto& [kind, used] : c->usedBuffList())
            if (kind == type) return &used;
        return nullptr;
    }
    // The buff texts floated over a fighter since a mark.
    static std::vector<std::string> texts(const std::string& who, std::size_t from) {
        // The texts keep the order of the trace, and the tests compare the whole vector, so an
        // extra or repeated text fails as surely as a missing one.
        std::vector<std::string> out;
        for (const auto& e : FightField::about(who, from))
            if (e.kind == CombatTrace::Kind::Effect && e.text == "BuffText") out.push_back(e.detail);
        return out;
    }
    // A worn piece with exactly these bonuses: the shipped armour for the hero, the shipped shoes for
    // the enemy (the two must not share a piece's data).
    void wear(CControler* c, std::vector<EquipmentData::EquipmentEffect> effects) {
        const std::string identity = c == hero ? "Bamboo_Armor" : "Bamboo_Shoe";
        auto data = GameConfigMgr::Instance()->FindEquipmentData(identity);
        ASSERT_TRUE(data);
        // Every quality is given the same effects, so the White piece put on below carries them.
        // This edits the data found by identity, not a copy made for one fighter, which is why
        // each fighter has a different piece.
        for (auto& setup : data->qualitySetups) {
            setup.equipmentEffects = effects;
            setup.unitIdentity.clear();
        }
        CEquipment* worn = c->cEquipment();
        ASSERT_TRUE(worn);
        // The piece comes off before it goes on again, so a test may call this repeatedly with
        // other effects, as the damage formula test does for each case. A failed ASSERT here only
        // leaves this helper; the test itself runs on.
        worn->LoseEquipment(PlayerEquipment(identity, QualityLevel::White));
        ASSERT_TRUE(worn->GainEquipment(PlayerEquipment(identity, QualityLevel::White)));
    }

    FightField field;
    CControler* hero = nullptr;
    CControler* enemy = nullptr;
};

TEST_F(BuffRulesTest, RecordingSetsEachKindsLifetime) {
    struct Case {
        const char* what;
        BuffData data;
        Used::EffectType type;
        // Attack counters or turns, depending on the type. The end is exclusive: empower with
        // start 5 and end 8 covers attacks 5, 6 and 7, and armour break from 7 to 11 covers four
        // turns.
        int start, end;
    };
    // Recorded before the hero's fifth attack (counter 4) at turn 6.
    const Case cases[] = {
        {"empower for 3 more attacks starts with the next attack", buff(T::qianghua, {0.2f, 3}),
         Used::EffectType::AttackUid, 5, 8},
        {"a charge raises only the attack after the next", buff(T::xuli, {0.5f}), Used::EffectType::AttackUid,
         5, 6},
        {"armour break of 4 turns runs from turn 7 to turn 11", buff(T::pofang, {0.25f, 4}),
         Used::EffectType::Round, 7, 11},
        {"weaken of 3.9 turns counts 3", buff(T::shuairuo, {0.2f, 3.9f}), Used::EffectType::Round, 7, 10},
        {"iron wall of 2 turns", buff(T::tiebi, {0.3f, 2}), Used::EffectType::Round, 7, 9},
        {"a critical chance lasts the attack that recorded it", buff(T::baoji, {30}),
         Used::EffectType::AttackUid, 4, 5},
        {"life steal likewise", buff(T::xixue, {0.1f}), Used::EffectType::AttackUid, 4, 5},
        {"a dispel likewise", buff(T::paidu), Used::EffectType::AttackUid, 4, 5},
    };
    // Nothing is cleared between the cases. That works because each case records a different kind,
    // so the lookup can't find an earlier case's entry.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hero->AddUsedBuff({c.data}, 4, 6);
        const Used* used = recorded(hero, c.data.buffType);
        ASSERT_TRUE(used);
        EXPECT_EQ(used->effectType, c.type);
        const bool round = c.type == Used::EffectType::Round;
        EXPECT_EQ(round ? used->startRound : used->starAttackUid, c.start);
        EXPECT_EQ(round ? used->endRound : used->endAttackUid, c.end);
    }
    // Poison is bound neither to attacks nor to turns, as it ends when its ticks are used up. A
    // buff of kind Invaild is dropped on recording and never enters the list.
    hero->AddUsedBuff({buff(T::du, {0.1f, 3}), buff(T::Invaild)}, 4, 6);
    EXPECT_EQ(recorded(hero, T::du)->effectType, Used::EffectType::Time);
    EXPECT_FALSE(hero->ContainSpecialBuff(T::Invaild));
}

TEST_F(BuffRulesTest, ArmourBreakAppliesAtTheAttacksEndAndExpiresByTurn) {
    hero->AddUsedBuff({buff(T::pofang, {0.5f, 4})}, 0, 6);
    // The filter lets pofang through, so it is the start turn alone that keeps the rate at 0 here.
    hero->SetUpUsedBuff(1, 6, kHeroTurn);  // not yet: it starts at turn 7
    EXPECT_EQ(hero->cBuffer()->pofangRate, 0);
    hero->SetUpUsedBuff(1, 7, kAttackEnd);
    EXPECT_EQ(hero->cBuffer()->pofangRate, 0.5f);
    // Recorded at turn 6 for 4 turns, it starts at 7 and ends at 11: clearing at turn 10 keeps it,
    // clearing at 11 removes it and puts the rate back to 0.
    hero->ClearUsedBuff(2, 10);
    EXPECT_TRUE(hero->ContainSpecialBuff(T::pofang));
    hero->ClearUsedBuff(2, 11);
    EXPECT_FALSE(hero->ContainSpecialBuff(T::pofang));
    EXPECT_EQ(hero->cBuffer()->pofangRate, 0);

    // With two more turns from equipment it is dropped at turn 13.
    wear(hero, {{EquipmentData::EffectType::EnhanceBuffRound, {"pofang", "2"}}});
    hero->AddUsedBuff({buff(T::pofang, {0.5f, 4})}, 0, 6);
    hero->ClearUsedBuff(2, 12);
    EXPECT_TRUE(hero->ContainSpecialBuff(T::pofang));
    hero->ClearUsedBuff(2, 13);
    EXPECT_FALSE(hero->ContainSpecialBuff(T::pofang));
    // The text is made from the buff alone, so the worn piece's two extra turns don't count in it.
    // Its 5 turns read as 2 whole rounds.
    EXPECT_EQ(BuffHelper::GetBuffDesString(buff(T::pofang, {0.25f, 5})),
              "Armour Break: for 2 rounds your damage +25%");
}

TEST_F(BuffRulesTest, ChargeRaisesTheAttackAfterTheNextAndANewRecordingMovesIt) {
    // Recorded at counter 4, the charge covers counter 5 only, which is the sixth attack as the
    // counter starts at 0. Setting up at 4 is too early, and clearing removes it once the counter
    // reaches 6.
    hero->AddUsedBuff({buff(T::xuli, {0.5f})}, 4, 0);
    hero->SetUpUsedBuff(4, 0, kHeroTurn);
    EXPECT_EQ(hero->cBuffer()->xuliRate, 0);
    const auto mark = FightField::mark();
    hero->SetUpUsedBuff(5, 1, kHeroTurn);
    EXPECT_EQ(hero->cBuffer()->xuliRate, 0.5f);
    EXPECT_EQ(texts("Hero", mark), std::vector<std::string>{BuffHelper::GetBuffName(T::xuli)});
    hero->ClearUsedBuff(5, 2);
    EXPECT_TRUE(hero->ContainSpecialBuff(T::xuli));
    hero->ClearUsedBuff(6, 3);
    EXPECT_EQ(hero->cBuffer()->xuliRate, 0);

    // Recorded again before it applied: its start moves on and attack 6 is not raised.
    hero->AddUsedBuff({buff(T::xuli, {0.5f})}, 4, 0);
    // The second recording replaces the first and moves the start from counter 5 to 6, so the
    // set-up at 5 finds nothing due.
    hero->AddUsedBuff({buff(T::xuli, {0.5f})}, 5, 1);
    hero->SetUpUsedBuff(5, 1, kHeroTurn);
    EXPECT_EQ(hero->cBuffer()->xuliRate, 0);
}

TEST_F(BuffRulesTest, PoisonTicksOnTheOpponentUntilItsTicksRunOut) {
    hero->Status()->SetTotalAttack(1000);
    hero->AddUsedBuff({buff(T::du, {0.1f, 3})}, 0, 0);
    // Poison needs the attack-end filter, as the hero's turn filter leaves du out. Applying it
    // fixes the damage of a tick, 0.1 of the attack of 1000, and the number of ticks.
    hero->SetUpUsedBuff(1, 1, kAttackEnd);
    CBuffer& poison = *hero->cBuffer();
    // The rate is a float widened to double, and 0.1f is not exactly 0.1. The expected value is
    // built the same way because the comparison is exact.
    EXPECT_EQ(poison.duDamage, 1000 * static_cast<double>(0.1f));
    EXPECT_EQ(poison.duEndCount, 3);

    const auto mark = FightField::mark();
    // The poison lives in the hero's buffer, but its tick takes health from the opponent and
    // floats the text over the opponent.
    poison.CheckDuDamage();
    EXPECT_EQ(enemy->Status()->curHealth(), 10000 - 1000 * static_cast<double>(0.1f));
    EXPECT_EQ(texts("Enemy", mark), std::vector<std::string>{BuffHelper::GetBuffName(T::du) + "-100"});
    EXPECT_EQ(poison.duEndCount, 2);
    // The hero's next attack ends by applying the poison again: three ticks again.
    hero->SetUpUsedBuff(2, 3, kAttackEnd);
    // Applying again sets the count back to 3; it does not add to the 2 ticks left. The three
    // ticks that follow use it up, and the last one also removes the recorded buff, making four
    // ticks of damage in all.
    EXPECT_EQ(poison.duEndCount, 3);
    poison.CheckDuDamage();
    poison.CheckDuDamage();
    EXPECT_TRUE(hero->ContainSpecialBuff(T::du));
    poison.CheckDuDamage();
    EXPECT_FALSE(hero->ContainSpecialBuff(T::du));
    EXPECT_FALSE(poison.inDu);
    poison.CheckDuDamage();  // spent: nothing
    EXPECT_EQ(enemy->Status()->curHealth(), 10000 - 4 * 1000 * static_cast<double>(0.1f));
}

TEST_F(BuffRulesTest, FixedDamageWithoutDeathLeavesOneHealth) {
    struct Case {
        const char* what;
        double health, tick, after;
    };
    const Case cases[] = {
        {"a tick of 500 on 300 health leaves 1", 300, 500, 1},
        {"a tick on 0.5 health raises it to 1", 0.5, 500, 1},
        {"a tick below the health takes it whole", 800, 500, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enemy->Status()->setCurHealth(c.health);
        const auto mark = FightField::mark();
        // The last argument, false, forbids a kill, so the health ends at 1 or more. That floor
        // can even raise it, as from 0.5 to 1.
        BattleManager::Instance()->FixedDamageOther(hero, c.tick, false);
        EXPECT_EQ(enemy->Status()->curHealth(), c.after);
        // The text shows the full tick of 500 even where less health was lost, such as 299 of 300.
        EXPECT_EQ(texts("Enemy", mark), std::vector<std::string>{BuffHelper::GetBuffName(T::du) + "-500"});
    }
}

TEST_F(BuffRulesTest, DispelStripsTheOpponentsDebuffsAtOnce) {
    hero->AddUsedBuff({buff(T::du, {0.1f, 3}), buff(T::shuairuo, {0.2f, 2}), buff(T::pofang, {0.2f, 2}),
                       buff(T::tiebi, {0.3f, 2})},
                      0, 0);
    // The debuffs are applied and not just recorded, so the checks below also show that a dispel
    // undoes the rate and the poison already in force.
    hero->SetUpUsedBuff(1, 1, kAttackEnd);
    enemy->AddUsedBuff({buff(T::paidu)}, 0, 2);
    auto mark = FightField::mark();
    // A dispel starts with the attack that records it, so it acts at the same counter and turn. It
    // is used up by acting, which is why the enemy no longer holds it afterwards.
    enemy->SetUpUsedBuff(0, 2, 0);  // whatever the filter
    EXPECT_FALSE(hero->ContainSpecialBuff(T::du));
    EXPECT_FALSE(hero->ContainSpecialBuff(T::shuairuo));
    EXPECT_FALSE(hero->ContainSpecialBuff(T::pofang));
    EXPECT_TRUE(hero->ContainSpecialBuff(T::tiebi));
    EXPECT_EQ(hero->cBuffer()->shuairuoRate, 0);
    EXPECT_FALSE(hero->cBuffer()->inDu);
    EXPECT_FALSE(enemy->ContainSpecialBuff(T::paidu));
    const auto effects = [](std::size_t from) {
        int n = 0;
        for (const auto& e : FightField::about("Enemy", from))
            n += e.kind == CombatTrace::Kind::Effect && e.text.starts_with("effect_C1");
        return n;
    };
    EXPECT_EQ(effects(mark), 1);
    // With nothing to strip the dispel still acts but shows no effect.
    enemy->AddUsedBuff({buff(T::paidu)}, 0, 3);
    mark = FightField::mark();
    enemy->SetUpUsedBuff(0, 3, 0);
    EXPECT_EQ(effects(mark), 0);

    // Equipment that strengthens the dispel strips the iron wall as well.
    wear(enemy, {{EquipmentData::EffectType::EnhanceBuffValue, {"paidu", "1"}}});
    // The iron wall from the start of the test is still on the hero. With these two added, the
    // empty list shows that the strengthened dispel takes every kind the hero holds, applied or
    // not.
    hero->AddUsedBuff({buff(T::qianghua, {0.2f, 3}), buff(T::xuli, {0.5f})}, 0, 0);
    enemy->AddUsedBuff({buff(T::paidu)}, 0, 4);
    enemy->SetUpUsedBuff(0, 4, 0);
    EXPECT_TRUE(hero->usedBuffList().empty());
}

TEST_F(BuffRulesTest, CriticalChanceWithEquipmentBonusIsSpentByOneRoll) {
    wear(hero, {{EquipmentData::EffectType::EnhanceBuffValue, {"baoji", "10"}}});
    struct Case {
        int draw;
        bool critical;
    };
    for (const Case c : {Case{0, true}, Case{39, true}, Case{40, false}, Case{99, false}}) {
        SCOPED_TRACE(c.draw);
        // The chance is 30 plus 10 from equipment, and a draw below 40 is critical: 39 is, 40 is
        // not. The spare 0 would make a second draw critical, so the second roll's false result
        // shows that it doesn't use it.
        engine::Random::install(std::make_unique<ScriptedRandom>(std::deque<int>{c.draw, 0}));
        hero->AddUsedBuff({buff(T::baoji, {30})}, 0, 0);
        hero->SetUpUsedBuff(0, 0, kHeroTurn);
        const auto mark = FightField::mark();
        EXPECT_EQ(hero->cBuffer()->RandomIsCritical(), c.critical);
        // The roll spends the chance whether it succeeds or not, so the buff has to be recorded
        // and set up anew for each case.
        EXPECT_EQ(hero->cBuffer()->baojiRate, 0);
        EXPECT_FALSE(hero->cBuffer()->RandomIsCritical());  // no chance left, no draw
        int draws = 0;
        for (const auto& e : FightField::about("Hero", mark)) draws += e.kind == CombatTrace::Kind::Random;
        EXPECT_EQ(draws, 1);
    }
    // Without a chance of its own the equipment gives none.
    EXPECT_FALSE(hero->cBuffer()->RandomIsCritical());
    engine::Random::install(std::make_unique<ScriptedRandom>(std::deque<int>{19}));
    // The chance of a further attack follows the same rule: 19 is below 20, so it succeeds, and
    // the roll sets the rate to 0.
    hero->cBuffer()->lianjiRate = 20;
    EXPECT_TRUE(hero->cBuffer()->RandomIsNextAttack());
    EXPECT_EQ(hero->cBuffer()->lianjiRate, 0);
}

TEST_F(BuffRulesTest, DamageFormulaTakesBothSidesBuffsInSinglePrecisionFactors) {
    struct Case {
        const char* what;
        double damage;
        // The damage is multiplied by critical, 1 + qianghua, 1 + pofang, 1 + xuli, 1 - tiebi and
        // 1 - shuairuo. The first case gives 100 x 1.5 x 1.5 x 0.7, about 157.5. An equipment
        // bonus is added to its rate only if that rate is not 0, so the last case stays at 333
        // despite bonuses of 5.
        float critical, qianghua, pofang, xuli, tiebi, shuairuo;
        const char* qianghuaBonus;
        const char* shuairuoBonus;
        // Compared exactly, with no tolerance: taking a factor in double instead of float, or
        // rounding at another step, changes the last digits and fails the test.
        double expected;
    };
    const Case cases[] = {
        {"iron wall 0.3 against armour break 0.5 and a critical 1.5 on 100: 1 - 0.3 is taken in single "
         "precision",
         100, 1.5f, 0, 0.5f, 0, 0.3f, 0, nullptr, nullptr, 157.49999731779099},
        {"weaken 0.8 with an equipment bonus of 0.4 lowers the damage to 0, never below", 100, 1, 0, 0, 0, 0,
         0.8f, nullptr, "0.4", 0},
        {"every factor at once on a hero critical of 1.8", 12345.678, 1.8f, 0.2f, 0.35f, 0.5f, 0.15f, 0.1f,
         "0.1", "0.05", 42266.250857490821},
        {"a large hit", 98765432.1, 1.5f, 0.3f, 0.25f, 0.4f, 0.2f, 0.3f, nullptr, nullptr,
         188740730.20411584},
        {"no buff: the critical factor alone", 333, 1, 0, 0, 0, 0, 0, "5", "5", 333},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBuffer& attacker = *hero->cBuffer();
        CBuffer& defender = *enemy->cBuffer();
        // The rates are written directly, without recording a buff. Each case sets all five, so
        // none carries over from the case before.
        attacker.qianghuaRate = c.qianghua;
        attacker.pofangRate = c.pofang;
        attacker.xuliRate = c.xuli;
        defender.tiebiRate = c.tiebi;
        defender.shuairuoRate = c.shuairuo;
        std::vector<EquipmentData::EquipmentEffect> heroBonus, enemyBonus;
        if (c.qianghuaBonus)
            heroBonus.push_back({EquipmentData::EffectType::EnhanceBuffValue, {"qianghua", c.qianghuaBonus}});
        if (c.shuairuoBonus)
            enemyBonus.push_back(
                {EquipmentData::EffectType::EnhanceBuffValue, {"shuairuo", c.shuairuoBonus}});
        // Called even with an empty list, since that is what takes away the previous case's
        // bonuses.
        wear(hero, heroBonus);
        wear(enemy, enemyBonus);
        EXPECT_EQ(attacker.CalculateRealDamage(c.damage, &defender, c.critical), c.expected);
    }
    // In single precision 1.5 + 0.3 gives the same float as the 1.8f used as a critical factor
    // above.
    EXPECT_EQ(static_cast<float>(1.5f + 0.3f), 1.7999999523162842f);
}

TEST_F(BuffRulesTest, HitStealsLifeAndShowsOnlyTheIronWallText) {
    BattleManager& battle = *BattleManager::Instance();
    hero->Status()->setCurHealth(5000);
    hero->cBuffer()->xixueRate = 0.1f;
    hero->cBuffer()->pofangRate = 0.5f;
    enemy->cBuffer()->tiebiRate = 0.5f;
    // No critical and a factor of 1, so only the armour break and the iron wall change the damage.
    battle.setAtkCritical(false, 1);
    auto mark = FightField::mark();
    battle.DamageOther(hero, 1000);  // 1000 x 1.5 x 0.5 = 750
    EXPECT_EQ(enemy->Status()->curHealth(), 10000 - 750);
    // Life steal takes its share of the damage actually dealt, 750 and not 1000, so the hero gains
    // about 75.
    const double blood = static_cast<double>(0.1f) * 750;
    EXPECT_EQ(hero->Status()->curHealth(), 5000 + blood);
    EXPECT_EQ(texts("Hero", mark), std::vector<std::string>{BuffHelper::GetBuffName(T::xixue) + "+" +
                                                            Utils::GetNumberString(blood, "0.00")});
    EXPECT_TRUE(texts("Enemy", mark).empty());
    // The defender's text is not there right after the hit; it comes some frames later, so frames
    // must pass before it is checked. Armour break is active too, yet only the iron wall is named.
    field.frames(30);
    EXPECT_EQ(texts("Enemy", mark), std::vector<std::string>{BuffHelper::GetBuffName(T::tiebi)});

    // Without an iron wall the armour break shows, once per hit.
    enemy->cBuffer()->tiebiRate = 0;
    mark = FightField::mark();
    battle.DamageOther(hero, 10);
    field.frames(30);
    EXPECT_EQ(texts("Enemy", mark), std::vector<std::string>{BuffHelper::GetBuffName(T::pofang)});
}

TEST_F(BuffRulesTest, KillHealAndRegenerationTakeAShareOfTheTotalHealth) {
    CBuffer& buffs = *hero->cBuffer();
    EXPECT_EQ(buffs.CalculateKillHeal(*enemy->Status()), 0);
    EXPECT_EQ(buffs.CalculateHeal(*hero->Status()), 0);
    buffs.shixueRate = 0.2f;
    buffs.huifuRate = 0.05f;
    // Only huifu gets a bonus, so regeneration takes 0.05 + 0.1 of the total health while the kill
    // heal stays at its own 0.2. The sum below is made in float before widening, to match exactly.
    wear(hero, {{EquipmentData::EffectType::EnhanceBuffValue, {"huifu", "0.1"}}});
    EXPECT_EQ(buffs.CalculateKillHeal(*enemy->Status()), 10000 * static_cast<double>(0.2f));
    EXPECT_EQ(buffs.CalculateHeal(*hero->Status()), 10000 * static_cast<double>(0.1f + 0.05f));
}

TEST_F(BuffRulesTest, ClearingEverythingZeroesTheRatesAndHidesTheGlow) {
    hero->AddUsedBuff({buff(T::xuli, {0.5f}), buff(T::tiebi, {0.3f, 4})}, 0, 0);
    // This filter has every bit set, and both buffs start at attack 1 or turn 1, so both rates are
    // in force before everything is cleared.
    hero->SetUpUsedBuff(1, 1, 2147483647);
    BuffHelper::ShowXuliEffect(hero);
    ASSERT_TRUE(hero->EffectC4);
    hero->ClearAllBuff();
    EXPECT_TRUE(hero->usedBuffList().empty());
    EXPECT_EQ(hero->cBuffer()->tiebiRate, 0);
    EXPECT_EQ(hero->cBuffer()->xuliRate, 0);
    // The glow is switched off but its object stays with the fighter, so the pointer is still
    // valid here.
    EXPECT_FALSE(hero->EffectC4->activeSelf());
}

TEST_F(BuffRulesTest, NamesAndDescriptionsOfEveryKind) {
    EXPECT_EQ(BuffHelper::GetBuffName(T::Invaild), ExtensionLan::Lan("Invaild"));
    EXPECT_EQ(BuffHelper::GetBuffName(T::tiebi), ExtensionLan::Lan("铁壁"));
    // A kind without a name gives an empty string, and so does a number that stands for no named
    // kind.
    EXPECT_EQ(BuffHelper::GetBuffName(T::qiangqusan), "");
    EXPECT_EQ(BuffHelper::GetBuffName(static_cast<T>(40)), "");
    EXPECT_EQ(BuffHelper::GetBuffDesString(buff(T::baoji, {30})),
              TextFormat::Format(ExtensionLan::Lan("skill_f4"), 30.0f));
    // The poison's share is shown as a percentage, so it is multiplied by 100, while the critical
    // chance above is already one and goes in as it is.
    EXPECT_EQ(BuffHelper::GetBuffDesString(buff(T::du, {0.1f, 3})),
              TextFormat::Format(ExtensionLan::Lan("skill_f5"), 0.1f * 100.0f, 3.0f));
    EXPECT_EQ(BuffHelper::GetBuffDesString(buff(T::qiangqusan)), "");
}

TEST(BuffDataTest, ABuffWithoutTheParametersItsKindReadsIsLeftOut) {
    engine::LogCapture log;
    BuffData weak = buff(T::shuairuo, {0.2f});
    // Weaken also reads a number of turns, which is absent here. The check changes the kind to
    // Invaild, which recording then drops, keeps the parameters as they were and logs the place it
    // was given.
    weak.CheckParams("SkillStar_A1: row 3");
    EXPECT_EQ(weak.buffType, T::Invaild);
    EXPECT_EQ(weak.buffParams, std::vector<float>{0.2f});
    BuffData dispel = buff(T::paidu);
    dispel.CheckParams("Enemy_X: enemySkillList[0]");
    EXPECT_EQ(dispel.buffType, T::paidu);
    // One message in all: the dispel reads no parameters, so its check passes silently. The ASSERT
    // also guards the index on the next line.
    ASSERT_EQ(log.messages().size(), 1u);
    EXPECT_NE(log.messages()[0].text.find("SkillStar_A1: row 3"), std::string::npos);
    // Reading a parameter past the end gives 0.
    EXPECT_EQ(weak.Param(5), 0);
}

}  // namespace
