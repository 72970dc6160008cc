// A scripted exchange on the field: the hero forces each reaction on an enemy, and the trace shows the
// enemy's states in order at the frames their timelines give.
#include <gtest/gtest.h>

#include <cmath>

#include "FightField.h"
#include "core/config/GameConfigMgr.h"
#include "engine/physics/CapsuleCollider.h"

namespace {

using States = std::vector<std::pair<std::int64_t, std::string>>;

// The hero forces a reaction on the enemy, frames run until it is over, and the enemy's switches
// are read from the trace after a mark taken beforehand. Expected frames are mostly computed from
// the timeline lengths: ticks() adds up single-precision frame times as the timer does, so both
// round alike. The frame time is read once after the duel starts, so these counts hold only while
// the time scale stays the same. Phases that end by physics or by a queued timer are compared with
// a tolerance of two frames instead.
class ReactionExchangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::tie(hero, enemy) = field.duel();
        dt = engine::Time::deltaTime();
    }
    bool idle(CControler* c) const { return c->CurState == "IdleState"; }
    int ticks(float seconds) const { return FightField::ticksFor(seconds, dt); }

    FightField field;
    CControler* hero = nullptr;
    CControler* enemy = nullptr;
    float dt = 0;
};

TEST_F(ReactionExchangeTest, HitReactionsSlideBackAndReturnToIdle) {
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const std::int64_t start = field.frame();
        const std::size_t m = FightField::mark();
        // Taken anew in each round, since the enemy is not put back and every hit starts from
        // where the last one left it.
        const float z0 = enemy->transform().position().z;
        const std::string hit = "CommonHit" + std::to_string(i) + "State";
        hero->OtherHit(hit, 0.5f);
        // The enemy is idle before the hit too, so the wait also asks for a later frame; otherwise
        // it could end before the reaction had begun.
        ASSERT_TRUE(field.until([&] { return field.frame() > start && idle(enemy); }));
        EXPECT_EQ(field.states("Enemy", m), (States{{start, hit}, {start + ticks(0.5f), "IdleState"}}));
        // Facing the hero (towards -z), the enemy slid back towards +z, most of the way to 0.5.
        EXPECT_GT(enemy->transform().position().z - z0, 0.3f);
        EXPECT_LE(enemy->transform().position().z - z0, 0.5f);
    }
    // A hit of distance 0 keeps the fighter where it is; a second hit into the same reaction restarts it.
    const std::int64_t start = field.frame();
    const std::size_t m = FightField::mark();
    const engine::Vec3 at = enemy->transform().position();
    hero->OtherHit("CommonHit1State", 0);
    field.frames(10);
    hero->OtherHit("CommonHit1State", 0);
    ASSERT_TRUE(field.until([&] { return idle(enemy); }));
    // The end counts from the second hit: 10 frames plus a full 0.5 s, not 0.5 s from the first.
    // The restart is recorded as a switch of its own, although the state's name does not change.
    EXPECT_EQ(field.states("Enemy", m), (States{{start, "CommonHit1State"},
                                                {start + 10, "CommonHit1State"},
                                                {start + 10 + ticks(0.5f), "IdleState"}}));
    EXPECT_EQ(enemy->transform().position(), at);
}

TEST_F(ReactionExchangeTest, ALaunchRisesFloatsFallsLandsAndGetsUp) {
    const std::int64_t start = field.frame();
    const std::size_t m = FightField::mark();
    hero->OtherFloat("2,1", false);
    ASSERT_TRUE(field.until([&] { return field.frame() > start && idle(enemy); }, 900));
    const States s = field.states("Enemy", m);
    std::vector<std::string> order;
    for (const auto& [frame, name] : s) order.push_back(name);
    EXPECT_EQ(order,
              (std::vector<std::string>{"FloatStartState", "FloatUpState", "FloatTopState", "FloatDownState",
                                        "FloatGroundState", "GetUpState", "IdleState"}));
    // Stops here on a wrong count, because the checks below index all seven entries.
    ASSERT_EQ(s.size(), 7u);
    // Start, top, ground and get-up run on timelines of 0.1, 0.1, 0.5 and 2 s. Rising and falling
    // depend on the launch, so they have no tick count here.
    EXPECT_EQ(s[1].first - s[0].first, ticks(0.1f));
    EXPECT_EQ(s[3].first - s[2].first, ticks(0.1f));
    EXPECT_EQ(s[5].first - s[4].first, ticks(0.5f));
    EXPECT_EQ(s[6].first - s[5].first, ticks(2));
    // The launch speed sqrt(g h) rises for sqrt(h / g) s; the first 0.1 s of it is the start state.
    EXPECT_NEAR(static_cast<double>(s[2].first - s[1].first) * dt, std::sqrt(2 / 9.81) - 0.1, 2 * dt);
    EXPECT_NEAR(enemy->transform().position().y, CControler::kGroundHeight, 1e-3);
}

TEST_F(ReactionExchangeTest, AKnockBackFlightLandsAndGetsUpOrRecoversQuickly) {
    std::int64_t start = field.frame();
    std::size_t m = FightField::mark();
    // The numbers are the distance from the hero and the seconds of flight. With false at the end
    // the fighter lands for 0.4 s and gets up for 2 s, so it is idle again after 0.5 + 0.4 + 2 =
    // 2.9 s.
    hero->OtherFly("CommonFly2State", 2, 0.5f, false);
    ASSERT_TRUE(field.until([&] { return field.frame() > start && idle(enemy); }));
    EXPECT_EQ(field.states("Enemy", m),
              (States{{start, "CommonFly2State"},
                      {start + ticks(0.5f), "CommonFlyLandState"},
                      {start + ticks(0.5f) + ticks(0.4f), "GetUpState"},
                      {start + ticks(0.5f) + ticks(0.4f) + ticks(2), "IdleState"}}));
    EXPECT_TRUE(enemy->rigi->isKinematic);  // a flight leaves the body kinematic

    start = field.frame();
    m = FightField::mark();
    // With true the landing and the slow get-up are left out: 0.5 + 13/30 is about 0.93 s until
    // idle.
    hero->OtherFly("CommonFly1State", 2, 0.5f, true);
    ASSERT_TRUE(field.until([&] { return field.frame() > start && idle(enemy); }));
    EXPECT_EQ(field.states("Enemy", m), (States{{start, "CommonFly1State"},
                                                {start + ticks(0.5f), "QuickGetUpState"},
                                                {start + ticks(0.5f) + ticks(13.0f / 30), "IdleState"}}));
    // The flight carried it to 2 ahead of the hero.
    EXPECT_NEAR(enemy->transform().position().z, hero->transform().position().z + 2, 1e-4);
}

TEST_F(ReactionExchangeTest, ADeathInIdleLiesDownAndTheBodyGoes) {
    hero->EqupeSkill(GameConfigMgr::Instance()->FindSkillData("SkillA11"));
    hero->Status()->SetTotalAttack(1000);
    const std::int64_t start = field.frame();
    const std::size_t m = FightField::mark();
    hero->DoDamageToOther(true);
    EXPECT_TRUE(enemy->Status()->isDead());
    // The body stops being solid in the same call as the blow, before the first change of state
    // 0.2 s later.
    EXPECT_TRUE(enemy->getComponent<engine::CapsuleCollider>()->isTrigger);
    // The enemy is destroyed during the wait, so from here on it is followed through the Ref and
    // by its name in the trace, not through the pointer.
    engine::Ref<CControler> ref(enemy);
    ASSERT_TRUE(field.until([&] { return !ref; }, 900));
    const States s = field.states("Enemy", m);
    std::vector<std::string> order;
    for (const auto& [frame, name] : s) order.push_back(name);
    // 0.2 s later it lies dead; the idle watch's fall comes 2 s after the death and lies down again.
    EXPECT_EQ(order, (std::vector<std::string>{"DeadState", "Hit2DieStete", "DeadState"}));
    ASSERT_EQ(s.size(), 3u);
    EXPECT_NEAR(static_cast<double>(s[0].first - start) * dt, 0.2, 2 * dt);
    EXPECT_NEAR(static_cast<double>(s[1].first - start) * dt, 2.0, 2 * dt);
    EXPECT_EQ(s[2].first - s[1].first, ticks(1));
    const auto removed = field.about("Enemy", m);
    ASSERT_FALSE(removed.empty());
    EXPECT_EQ(removed.back().text, "removed");
    // The removal counts from the last DeadState. The first one, entered at 0.2 s, would be due at
    // 2.2 s, but the fall at 2.0 s leaves it before that. The body therefore goes about 2 + 1 + 2
    // = 5 s after the blow.
    EXPECT_NEAR(static_cast<double>(removed.back().frame - s[2].first) * dt, 2.0, 2 * dt);
}

TEST_F(ReactionExchangeTest, ADeadFighterLaunchedLandsAndLiesWithoutGettingUp) {
    hero->EqupeSkill(GameConfigMgr::Instance()->FindSkillData("SkillA11"));
    hero->Status()->SetTotalAttack(1000);
    hero->DoDamageToOther(true);
    const std::size_t m = FightField::mark();
    // Launched in the frame of its death, before the 0.2 s hand-off is due.
    hero->OtherFloat("1,0", true);
    ASSERT_TRUE(field.until([&] { return enemy->CurState == "DeadState"; }, 600));
    std::vector<std::string> order;
    for (const auto& [frame, name] : field.states("Enemy", m)) order.push_back(name);
    // DeadState comes once, at the end: the hand-off that falls due in the air must not cut the
    // flight short. After the ground state it takes the place of GetUpState.
    EXPECT_EQ(order, (std::vector<std::string>{"FloatStartState", "FloatUpState", "FloatTopState",
                                               "FloatDownState", "FloatGroundState", "DeadState"}));
    // Its body is a trigger, yet it landed on the ground.
    EXPECT_TRUE(enemy->getComponent<engine::CapsuleCollider>()->isTrigger);
    EXPECT_NEAR(enemy->transform().position().y, CControler::kGroundHeight, 1e-3);
}

TEST_F(ReactionExchangeTest, ARevivedFighterIsLeftAloneByItsDeathTimersAndIsSolidAgain) {
    hero->EqupeSkill(GameConfigMgr::Instance()->FindSkillData("SkillA11"));
    hero->Status()->SetTotalAttack(1000);
    hero->DoDamageToOther(true);
    field.frames(2);  // both death timers are queued now
    enemy->Status()->Reborn();
    const std::size_t m = FightField::mark();
    // 200 frames are 3.3 s, past both the 0.2 s and the 2 s timer, so each has had its chance to
    // act on the living fighter.
    field.frames(200);
    EXPECT_TRUE(field.states("Enemy", m).empty());
    EXPECT_EQ(enemy->CurState, "IdleState");
    EXPECT_FALSE(enemy->getComponent<engine::CapsuleCollider>()->isTrigger);
}

TEST_F(ReactionExchangeTest, TheApproachStopsTheAttackerWithinReachAndItsMoveHits) {
    enemy->transform().setPosition({0, CControler::kGroundHeight, 5});
    BattleManager& battle = *BattleManager::Instance();
    // The gap at which the approach turns into the attack. With the target flag set to true the
    // hero is the one who strikes, as the waits below rely on.
    battle.curJudgeBattle().BattleDistance = 1.6f;
    battle.curJudgeBattle().BattleTarget = true;
    // The equipped skill also names the state that the hero enters when the approach ends.
    hero->EqupeSkill(GameConfigMgr::Instance()->FindSkillData("SkillA11"));
    hero->Status()->SetTotalAttack(10);
    const std::int64_t start = field.frame();
    const std::size_t m = FightField::mark();
    hero->SwitchState("ToghterMoveState");
    enemy->SwitchState("ToghterMoveState");
    ASSERT_TRUE(field.until([&] { return hero->CurState == "SkillA11"; }));
    EXPECT_LE(battle.CharacterDiantance(), 1.6f);
    // The lower bound shows that the hero attacks as soon as the gap is within 1.6 and does not
    // walk on: a frame's steps may overshoot by less than 0.1.
    EXPECT_GT(battle.CharacterDiantance(), 1.5f);
    EXPECT_EQ(enemy->CurState, "ToghterMoveState");  // the defender walks on until the hit
    ASSERT_TRUE(field.until([&] { return field.frame() > start + 2 && idle(hero) && idle(enemy); }));
    std::vector<std::string> order;
    for (const auto& [frame, name] : field.states("Enemy", m)) order.push_back(name);
    EXPECT_EQ(order, (std::vector<std::string>{"ToghterMoveState", "CommonHit1State", "IdleState"}));
    // 100 health less the attack of 10: the move's damage adds up to one full attack.
    EXPECT_DOUBLE_EQ(enemy->Status()->curHealth(), 90);
}

TEST_F(ReactionExchangeTest, ThePrototypeAttackKnocksBackAndDealsItsDamageAtTheEnd) {
    hero->EqupeSkill(GameConfigMgr::Instance()->FindSkillData("SkillA11"));
    hero->Status()->SetTotalAttack(7);
    const std::size_t m = FightField::mark();
    hero->SwitchState("TestAttackState1");
    field.frames(1);
    // The enemy stays idle until it is struck, so the wait needs the hero's state as well; the
    // frame run before it lets the attack get under way.
    ASSERT_TRUE(field.until([&] { return idle(hero) && idle(enemy); }));
    std::vector<std::string> order;
    for (const auto& [frame, name] : field.states("Enemy", m)) order.push_back(name);
    EXPECT_EQ(order, (std::vector<std::string>{"CommonFly1State", "QuickGetUpState", "IdleState"}));
    // 100 - 7: the knock-back itself costs no health, and the damage is dealt once.
    EXPECT_DOUBLE_EQ(enemy->Status()->curHealth(), 93);
    bool blood = false;
    // The effect is looked for in the hero's entries, because the trace files it under the
    // attacker.
    for (const auto& e : field.about("Hero", m))
        if (e.kind == CombatTrace::Kind::Effect && e.text == "BloodExplosionSpikyAnimated") blood = true;
    EXPECT_TRUE(blood);
}

}  // namespace
