// Fighters that go in awkward moments: inside their own timeline callback, during a hit-stop, with
// death timers queued; and the hit-stop's hold on the time scale.
#include <gtest/gtest.h>

#include "FightField.h"
#include "combat/fsm/CAnimaState.h"
#include "core/config/GameConfigMgr.h"

namespace {

// Fighters are destroyed, frozen, paused or left without an opponent while a duel runs, and the
// tests then look at the trace, the time scale and the fighters themselves. The fixture starts a
// fresh duel for each test, which acts through the fighters' own operations and mostly runs some
// frames before it checks. The events of the self-destroying state write to this shared list, so
// an empty list means that nothing ran after the destroy. The time scale is shared by both
// fighters, and the trace is too, so tests take a mark first and read from there.
std::vector<std::string> acted;

// A state whose first tick freezes the fighter, destroys it, and then would act on it again.
class SelfDestroyState : public CAnimaState {
public:
    FSM_STATE_NAME(SelfDestroyState)
    class DestroySequence : public Sequence {
    public:
        void InitSequence() override {
            totalTime = 0;  // would end (and switch) in the same tick
            // The four events are all due at time 0, so one tick would run them in a row. The
            // freeze comes before the destroy, so that a hit-stop is running when the fighter
            // goes.
            AddEvent(
                0, [](CControler* f) { f->FreezeSelf(1); }, "Freeze");
            AddEvent(
                0, [](CControler* f) { f->world().destroy(&f->gameObject()); }, "Destroy");
            // Would read the name of a fighter that has just been destroyed; the test expects the
            // timeline to stop before it.
            AddEvent(
                0, [](CControler* f) { acted.push_back("same entry " + f->gameObject().name()); }, "After");
            AddEvent(
                0.0f, [](CControler*) { acted.push_back("same key"); }, "SameKey");
        }
    };
    std::shared_ptr<Sequence> GetSequence(CControler* c) override { return MakeSequence<DestroySequence>(c); }
    void onSequenceEnd(FSMCore&) override { acted.push_back("end"); }
};

class FighterLifetimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        acted.clear();
        std::tie(hero, enemy) = field.duel();
    }
    // The blow lands on the battle's current target, which the duel set to the enemy. An attack of
    // 1000 against its 100 health kills in one hit.
    void kill(CControler* victim) {
        (void)victim;
        hero->EqupeSkill(GameConfigMgr::Instance()->FindSkillData("SkillA11"));
        hero->Status()->SetTotalAttack(1000);
        hero->DoDamageToOther(true);
    }

    FightField field;
    CControler* hero = nullptr;
    // Owned by the world, not by the fixture. Once the fighter has been destroyed this pointer
    // must not be followed, so the first test asks a Ref instead.
    CControler* enemy = nullptr;
};

TEST_F(FighterLifetimeTest, DestroyedInItsOwnCallbackDuringAHitStopWithDeathTimersQueued) {
    kill(enemy);
    field.frames(2);  // the 0.2 s hand-off and the idle watch's 2 s fall are queued
    engine::Ref<CControler> ref(enemy);
    // The state is added to this one fighter's machine, which lets the switch by name below find
    // it.
    enemy->characterFSM().AddState(std::make_unique<SelfDestroyState>());
    const std::size_t m = FightField::mark();
    enemy->SwitchState("SelfDestroyState");
    field.frames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(acted.empty());
    // The freeze was for 1 s and only one frame has run, so the normal scale comes from the
    // destroy and not from the hit-stop running out.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    const std::size_t after = FightField::mark();
    // 300 frames are 5 s at 60 a second, well beyond the 0.2 s and 2 s of the queued timers.
    field.frames(300);  // both timers fall due
    EXPECT_TRUE(FightField::about("Enemy", after).empty());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The trace shows the freeze, the slowing and nothing after the destroy.
    std::vector<std::string> kinds;
    for (const auto& e : FightField::about("Enemy", m)) kinds.emplace_back(engine::enumName(e.kind));
    EXPECT_EQ(kinds, (std::vector<std::string>{"State", "Event", "HitStop"}));
    // The hero's opponent is gone: its operations aimed at it do nothing.
    hero->OtherHit("CommonHit1State", 1);
    hero->DoDamageToOther(true);
    field.frames(1);
}

TEST_F(FighterLifetimeTest, AHitStopOfAFighterThatIsDestroyedEndsTheSlowing) {
    // Five seconds cannot run out in the four frames of this test, so only the destroy can bring
    // the scale back from 0.3.
    hero->FreezeOther(5);
    EXPECT_TRUE(enemy->isFreeze());
    EXPECT_EQ(engine::Time::timeScale(), 0.3f);
    field.frames(3);
    field.harness.world().destroy(&enemy->gameObject());
    field.frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(FighterLifetimeTest, ResettingTheBattleEndsAHitStop) {
    hero->FreezeSelf(5);
    field.frames(2);
    BattleManager::Instance()->ResetBattle();
    // Checked without running another frame: the reset itself must end the hit-stop, not a later
    // tick.
    EXPECT_FALSE(hero->isFreeze());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(FighterLifetimeTest, TheFirstHitStopToEndRestoresTheTimeScaleWhileTheOtherHolds) {
    const float step = 1.0f / 60.0f;
    hero->FreezeSelf(0.5f);
    hero->FreezeOther(0.8f);
    hero->FreezeSelf(0.1f);  // lengthens the running one
    // 0.5 + 0.1: a second freeze adds its time to the running one and does not replace it. The
    // hero is therefore free at 0.6 s while the enemy holds until 0.8 s.
    EXPECT_FLOAT_EQ(hero->curFreezeTime(), 0.6f);
    const auto position = enemy->transform().position();
    ASSERT_TRUE(field.until([&] { return !hero->isFreeze(); }));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(enemy->isFreeze());
    // Time runs at full speed again, but the frozen fighter must not have moved at all, which the
    // exact comparison checks.
    EXPECT_EQ(enemy->transform().position(), position);
    EXPECT_EQ(enemy->rigi->constraints, engine::RigidbodyConstraints::FreezeAll);
    // The frame at which the hero's hit-stop ended. The enemy's should follow 0.8 - 0.6 = 0.2 s
    // later, about 12 frames, with two frames of tolerance.
    const int heroFrames = static_cast<int>(field.frame());
    ASSERT_TRUE(field.until([&] { return !enemy->isFreeze(); }));
    // Real time: 0.2 s more at 60 frames a second, whatever the time scale.
    EXPECT_NEAR((static_cast<int>(field.frame()) - heroFrames) * step, 0.2, 2 * step);
    EXPECT_EQ(enemy->rigi->constraints, static_cast<engine::RigidbodyConstraints>(114));
    EXPECT_EQ(enemy->animator->speed, 1.0f);
}

TEST_F(FighterLifetimeTest, AFrozenFightersTimelineStandsStill) {
    // This state's timeline lasts 2 s, so it is still the current one after the 25 frames run
    // here.
    enemy->SwitchState("GetUpState");
    field.frames(5);
    auto* state = dynamic_cast<CAnimaState*>(enemy->characterFSM().CurState());
    const float passed = state->GetSequencePassTime();
    // 0.25 s are 15 frames of real time: the first 10 frames lie inside the hit-stop and the next
    // 10 run past its end.
    enemy->FreezeSelf(0.25f);
    field.frames(10);
    // Exactly equal, not just close: the frozen fighter's timeline gets no time at all, while the
    // scene itself still moves on at the slowed scale.
    EXPECT_EQ(state->GetSequencePassTime(), passed);
    field.frames(10);
    EXPECT_GT(state->GetSequencePassTime(), passed);
}

TEST_F(FighterLifetimeTest, APausedFighterKeepsEverythingAndItsHitStopEndsAfterTheResume) {
    enemy->SwitchState("GetUpState");
    field.frames(3);
    enemy->FreezeSelf(0.1f);
    enemy->Pause();
    const auto* state = dynamic_cast<CAnimaState*>(enemy->characterFSM().CurState());
    const float passed = state->GetSequencePassTime();
    field.frames(30);  // the hit-stop's real time runs out meanwhile
    // 30 frames are 0.5 s, five times the hit-stop's length, yet it is still on because a paused
    // fighter does not end it.
    EXPECT_TRUE(enemy->isFreeze());
    EXPECT_EQ(enemy->CurState, "GetUpState");
    EXPECT_EQ(state->GetSequencePassTime(), passed);
    enemy->TriggerAnima("any2idle", 0.7f);  // remembered for the resume
    EXPECT_EQ(enemy->animator->speed, 0.0f);
    enemy->Resume();
    // The speed asked for during the pause is applied now, not the speed from before it.
    EXPECT_FLOAT_EQ(enemy->animator->speed, 0.7f);
    // The time has long run out, so the first frame after the resume is enough to end the
    // hit-stop.
    field.frames(1);
    EXPECT_FALSE(enemy->isFreeze());
}

TEST_F(FighterLifetimeTest, TheDisplayOnlyFighterPlaysItsOwnPartOnly) {
    CControler* shower = field.place("Shower", CControler::CType::Shower, -3);
    shower->EqupeSkill(GameConfigMgr::Instance()->FindSkillData("SkillA11"));
    const std::size_t m = FightField::mark();
    shower->OtherHit("CommonHit1State", 1);
    shower->OtherFly("CommonFly1State", 1, 1, false);
    shower->OtherFloat("1,1", false);
    shower->OtherEffect("CartoonyPunchLight,0,1,0", true, 1, false);
    shower->DoDamageToOther(true);
    shower->FreezeSelf(1);
    shower->FreezeOther(1);
    shower->PlaySound({"PUNCH1"});
    shower->DoCameraShake();
    shower->CheckDeath();
    EXPECT_EQ(shower->MoveToOther(), 0);
    EXPECT_FALSE(shower->isFreeze());
    // The hero and the enemy are checked as well as the fighter itself, since a call that reached
    // a real opponent would show up in their entries.
    EXPECT_TRUE(FightField::about("Shower", m).empty());
    EXPECT_TRUE(FightField::about("Enemy", m).empty());
    EXPECT_TRUE(FightField::about("Hero", m).empty());
    shower->SelfEffect("CartoonyPunchLight,0,1,0", true, 1, false);
    shower->TriggerAnima("any2attack1", 1);
    // These two calls together leave one entry, which shows that the empty trace above is not just
    // a fighter that never records.
    EXPECT_EQ(FightField::about("Shower", m).size(), 1u);
}

TEST_F(FighterLifetimeTest, WithoutATargetTheHerosOpponentOperationsDoNothing) {
    // Only the battle's reference is dropped. The enemy still stands on the field, so its empty
    // trace shows that no other path leads to it.
    BattleManager::Instance()->currentTargetEnemy.reset();
    engine::LogCapture log;
    const std::size_t m = FightField::mark();
    hero->OtherHit("CommonHit1State", 1);
    hero->OtherFly("CommonFly1State", 1, 1, false);
    hero->OtherFloat("1,1", false);
    hero->OtherEffect("CartoonyPunchLight,0,1,0", true, 1, false);
    hero->FreezeOther(1);
    EXPECT_TRUE(log.contains(engine::LogLevel::Info, "ddddddd"));
    EXPECT_TRUE(FightField::about("Enemy", m).empty());
    EXPECT_TRUE(FightField::about("Hero", m).empty());
}

}  // namespace
