/*
 * A compile-time table pairs each state class's name with a function that makes one, so the states
 * a machine gets and the names reported come from the same rows. SpellAllState walks the table
 * from the top and hands each new state to the machine, which owns it from then on. StateNames
 * returns the column of names, drawn from the table at compile time. A new state needs its header,
 * a row and a higher asserted count.
 */
#include "combat/fsm/StateSpell.h"

#include <array>
#include <memory>

#include "combat/fsm/CFSM.h"
#include "combat/fsm/NullState.h"
#include "combat/fsm/states/CommonFly1State.h"
#include "combat/fsm/states/CommonFly2State.h"
#include "combat/fsm/states/CommonFlyLandState.h"
#include "combat/fsm/states/CommonHit1State.h"
#include "combat/fsm/states/CommonHit2State.h"
#include "combat/fsm/states/CommonHit3State.h"
#include "combat/fsm/states/CommonHit4State.h"
#include "combat/fsm/states/DeadState.h"
#include "combat/fsm/states/FloatDownState.h"
#include "combat/fsm/states/FloatGroundState.h"
#include "combat/fsm/states/FloatStartState.h"
#include "combat/fsm/states/FloatTopState.h"
#include "combat/fsm/states/FloatUpState.h"
#include "combat/fsm/states/GetUpState.h"
#include "combat/fsm/states/Hit2DieStete.h"
#include "combat/fsm/states/IdleState.h"
#include "combat/fsm/states/MoveState.h"
#include "combat/fsm/states/QuickGetUpState.h"
#include "combat/fsm/states/RunSatte.h"
#include "combat/fsm/states/TestAttackState1.h"
#include "combat/fsm/states/TestAttackState2_1.h"
#include "combat/fsm/states/TestAttackState2_2.h"
#include "combat/fsm/states/ToghterMoveState.h"
#include "skills/moves/SkillMoves.h"

namespace {

using Make = std::unique_ptr<FSMState> (*)();

// Gives all the classes one maker signature, so that plain function pointers fit in the table. A
// state must therefore have a default constructor and derive from FSMState.
template <class T>
std::unique_ptr<FSMState> make() {
    return std::make_unique<T>();
}

struct Entry {
    std::string_view name;
    Make make;
};

// Name and maker come from the same class, so a row cannot mix two. A class without its own
// FSM_STATE_NAME would carry its base's name, and AddState refuses the second of two equal names.
#define STATE(Class)               \
    Entry {                        \
        Class::kName, &make<Class> \
    }

// The length is deduced from the rows, and their order is the order of registration.
constexpr std::array kStates{
    STATE(NullState),          STATE(IdleState),        STATE(MoveState),          STATE(ToghterMoveState),
    STATE(RunSatte),           STATE(GetUpState),       STATE(DeadState),          STATE(Hit2DieStete),
    STATE(QuickGetUpState),    STATE(CommonHit1State),  STATE(CommonHit2State),    STATE(CommonHit3State),
    STATE(CommonHit4State),    STATE(FloatStartState),  STATE(FloatUpState),       STATE(FloatTopState),
    STATE(FloatDownState),     STATE(FloatGroundState), STATE(CommonFly1State),    STATE(CommonFly2State),
    STATE(CommonFlyLandState), STATE(TestAttackState1), STATE(TestAttackState2_1), STATE(TestAttackState2_2),
    STATE(SkillA11),           STATE(SkillA12),         STATE(SkillA13),           STATE(SkillA21),
    STATE(SkillA22),           STATE(SkillA23),         STATE(SkillA31),           STATE(SkillA32),
    STATE(SkillA33),           STATE(SkillA41),         STATE(SkillA42),           STATE(SkillA43),
    STATE(SkillB11),           STATE(SkillB12),         STATE(SkillB13),           STATE(SkillB21),
    STATE(SkillB22),           STATE(SkillB23),         STATE(SkillB31),           STATE(SkillB32),
    STATE(SkillB33),           STATE(SkillB41),         STATE(SkillB42),           STATE(SkillB43),
    STATE(SkillC11),           STATE(SkillC12),         STATE(SkillC13),           STATE(SkillC21),
    STATE(SkillC22),           STATE(SkillC23),         STATE(SkillC31),           STATE(SkillC32),
    STATE(SkillC33),           STATE(SkillC41),         STATE(SkillC42),           STATE(SkillC43),
};

#undef STATE

constexpr std::array<std::string_view, kStates.size()> namesOf() {
    std::array<std::string_view, kStates.size()> names{};
    for (std::size_t i = 0; i < kStates.size(); ++i) names[i] = kStates[i].name;
    return names;
}

// Lives as long as the program, so the span that StateNames returns stays valid.
constexpr auto kNames = namesOf();
// Stops the build when rows are added or dropped without changing this number: 24 + 36 = 60.
static_assert(kNames.size() == 60);

}  // namespace

// Every call makes new states, so fighters share no timelines. A second call on the same machine
// adds nothing and logs an error for each row.
void StateSpell::SpellAllState(CFSM& characterFSM) {
    for (const Entry& e : kStates) characterFSM.AddState(e.make());
}

std::span<const std::string_view> StateSpell::StateNames() {
    return kNames;
}
