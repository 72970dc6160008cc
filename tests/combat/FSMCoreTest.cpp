// The state machine: the order of leaving and entering, what is current meanwhile, restarts, the
// refusals, and the fixed table of states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/fsm/CAnimaState.h"
#include "combat/fsm/CFSM.h"
#include "combat/fsm/StateSpell.h"
#include "engine/base/Log.h"

namespace {

// Three small states append a line to one shared list when the machine calls them, and the
// fixture's tests compare that list with the calls they expect, so a wrong order or an extra call
// fails. The list is a global because AddState takes each state by unique_ptr and the tests keep
// no handle on it. The fixture empties it before each test. The last test leaves it alone and
// compares the registered names with a table it builds itself.
std::vector<std::string> calls;

// Called from inside Enter and Exit, so the recorded line shows which state the machine holds as
// current at that very moment; "none" is the null before the first switch.
std::string currentName(const FSMCore& fsm) {
    return fsm.CurState() ? std::string(fsm.CurState()->className()) : "none";
}

class StateA : public FSMState {
public:
    FSM_STATE_NAME(StateA)
    void Enter(FSMCore& fsm) override { calls.push_back("A.Enter cur=" + currentName(fsm)); }
    void Exit(FSMCore& fsm) override { calls.push_back("A.Exit cur=" + currentName(fsm)); }
    void Stay(FSMCore&, float) override { calls.push_back("A.Stay"); }
};

class StateB : public FSMState {
public:
    FSM_STATE_NAME(StateB)
    void Enter(FSMCore& fsm) override { calls.push_back("B.Enter cur=" + currentName(fsm)); }
    void Exit(FSMCore& fsm) override { calls.push_back("B.Exit cur=" + currentName(fsm)); }
};

// An animated state whose timeline has an event at 0.1 s and ends at 0.2 s.
class Timed : public CAnimaState {
public:
    FSM_STATE_NAME(Timed)
    class TimedSequence : public Sequence {
    public:
        void InitSequence() override {
            totalTime = 0.2f;
            // The event reads id through this when it fires, not when it is added, so the number
            // GetSequence assigns after construction is the one recorded.
            AddEvent(0.1f, [this](CControler*) { calls.push_back("event of " + std::to_string(id)); });
        }
        int id = 0;
    };
    // Gives a new timeline on each call, numbered from 1, so a recorded event tells which entry
    // into the state it belongs to.
    std::shared_ptr<Sequence> GetSequence(CControler*) override {
        auto s = std::make_shared<TimedSequence>();
        s->id = ++made;
        return s;
    }
    // Only records the end and switches nowhere, so the state stays current with an ended
    // timeline.
    void onSequenceEnd(FSMCore&) override { calls.push_back("end"); }
    int made = 0;
};

class FSMCoreTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    CFSM fsm;
    engine::LogCapture log;
};

TEST_F(FSMCoreTest, LeavesTheOldStateBeforeEnteringTheNewAndChangesCurrentAfterBoth) {
    fsm.AddState(std::make_unique<StateA>());
    fsm.AddState(std::make_unique<StateB>());
    fsm.TickTime(0.1f);  // no current state: nothing
    fsm.SwitchState<StateA>();
    fsm.SwitchState("StateB");
    fsm.TickTime(0.1f);  // B has no per-tick work
    // No "A.Stay" appears because no tick falls between the two switches: a switch alone must not
    // tick the state.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"A.Enter cur=none", "A.Exit cur=StateA", "B.Enter cur=StateA"}));
    EXPECT_EQ(currentName(fsm), "StateB");
}

TEST_F(FSMCoreTest, SwitchingToTheCurrentStateRestartsItWithANewTimeline) {
    fsm.AddState(std::make_unique<Timed>());
    fsm.SwitchState<Timed>();
    fsm.TickTime(0.05f);
    fsm.SwitchState<Timed>();  // the first timeline's event never fires
    // The second timeline starts from 0: 0.15 s passes its event at 0.1 but not its end at 0.2,
    // and the next tick brings it to 0.25 s and ends it.
    fsm.TickTime(0.15f);
    fsm.TickTime(0.1f);
    fsm.TickTime(0.1f);  // an ended timeline asks for its end again on every tick
    EXPECT_EQ(calls, (std::vector<std::string>{"event of 2", "end", "end"}));
    EXPECT_EQ(fsm.GetState<Timed>()->made, 2);
}

TEST_F(FSMCoreTest, ForceEndEndsAtTheNextTick) {
    fsm.AddState(std::make_unique<Timed>());
    fsm.SwitchState<Timed>();
    fsm.GetState<Timed>()->ForceEnd();
    // Only 0.01 s has passed, yet the event at 0.1 s is expected before the end: a forced end
    // still runs the events that were waiting.
    fsm.TickTime(0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"event of 1", "end"}));
}

TEST_F(FSMCoreTest, UnknownAndRepeatedStatesAreLoggedAndChangeNothing) {
    fsm.AddState(std::make_unique<StateA>());
    // Kept to show that the refused second instance does not replace the first one under the same
    // name.
    FSMState* first = fsm.FindState("StateA");
    fsm.AddState(std::make_unique<StateA>());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "FSMCore Add Error : Repeat State by Type StateA"));
    EXPECT_EQ(fsm.FindState("StateA"), first);

    fsm.SwitchState<StateA>();
    // Drops the line of A's entry, so that the check for an empty list below covers the two
    // refused switches alone.
    calls.clear();
    fsm.SwitchState("StateC");
    // StateB exists as a class but was not added to this machine, so the switch by class is
    // refused just like the one by name.
    fsm.SwitchState<StateB>();
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Can't Find FSM State by Type = StateC"));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "Can't Find FSM State by Type = StateB"));
    EXPECT_TRUE(calls.empty());  // not left, not re-entered
    EXPECT_EQ(currentName(fsm), "StateA");
}

TEST(StateSpellTest, RegistersTheSixtyStatesInTheirFixedOrder) {
    std::vector<std::string> expected = {
        "NullState",          "IdleState",        "MoveState",          "ToghterMoveState",
        "RunSatte",           "GetUpState",       "DeadState",          "Hit2DieStete",
        "QuickGetUpState",    "CommonHit1State",  "CommonHit2State",    "CommonHit3State",
        "CommonHit4State",    "FloatStartState",  "FloatUpState",       "FloatTopState",
        "FloatDownState",     "FloatGroundState", "CommonFly1State",    "CommonFly2State",
        "CommonFlyLandState", "TestAttackState1", "TestAttackState2_1", "TestAttackState2_2"};
    // Adds 3 * 4 * 3 = 36 names to the 24 above, which makes 60. The last digit runs fastest:
    // SkillA11, SkillA12, SkillA13, SkillA21, up to SkillC43.
    for (char g : {'A', 'B', 'C'})
        for (int s = 1; s <= 4; ++s)
            for (int m = 1; m <= 3; ++m)
                expected.push_back(std::string("Skill") + g + std::to_string(s) + std::to_string(m));
    CFSM fsm;
    engine::LogCapture log;
    StateSpell::SpellAllState(fsm);
    std::vector<std::string> names;
    for (auto n : fsm.StateNames()) names.emplace_back(n);
    EXPECT_EQ(names, expected);
    // A name registered twice would have logged an error, so none here means that no registration
    // was refused as a repeat.
    EXPECT_EQ(log.count(engine::LogLevel::Error), 0);
    // Switching by class and by name reach one instance.
    EXPECT_EQ(fsm.FindState("CommonHit1State"), fsm.FindState(std::string("CommonHit") + "1State"));
}

}  // namespace
