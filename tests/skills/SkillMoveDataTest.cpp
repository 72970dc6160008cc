// The 36 moves against their written design: length, damage ticks, ticks that check for death, the
// attacker's hit-stops, what the end does to the motion, and the fire times of the timeline in the
// order they were first added (which decides the firing order of one long tick). The table is written
// by hand from the moves' design, not taken from the code.
#include <gtest/gtest.h>

#include "../combat/FightField.h"
#include "core/Utils.h"
#include "skills/moves/SkillMoves.h"

namespace {

using End = SkillMoveData::EndMotion;

struct Row {
    const char* name;
    int frames;
    int ticks;
    int deathTicks;
    float selfFreeze;
    End end;
    std::vector<int> order;  // fire frames in the order they were first added
};

const std::vector<Row> kRows = {
    {"SkillA11", 20, 1, 1, 0, End::Empty, {0, 10}},
    {"SkillA12", 20, 1, 1, 0.1f, End::Empty, {0, 10, 11, 12}},
    {"SkillA13", 25, 2, 1, 0, End::Empty, {0, 10, 11, 25}},
    {"SkillA21", 38, 2, 1, 0, End::Idle, {0, 18, 6, 23}},
    {"SkillA22", 64, 3, 1, 0.15f, End::Idle, {0, 18, 36, 6, 23, 47, 48}},
    {"SkillA23", 80, 5, 1, 0.15f, End::Idle, {0, 18, 36, 48, 58, 6, 23, 40, 51, 70, 71}},
    {"SkillA31", 60, 5, 3, 0, End::None, {0, 18, 33, 10, 28, 45, 48, 51, 58}},
    {"SkillA32", 80, 5, 1, 0, End::None, {0, 20, 38, 53, 2, 15, 30, 48, 68, 78, 19}},
    {"SkillA33",
     106,
     9,
     1,
     0,
     End::None,
     {0, 20, 38, 53, 71, 86, 2, 15, 30, 48, 63, 81, 95, 98, 101, 105, 19, 37, 70}},
    {"SkillA41", 75, 7, 1, 0.1f, End::Idle, {0, 7, 13, 20, 26, 46, 62, 2, 10, 17, 22, 36, 56, 68, 57}},
    {"SkillA42",
     98,
     9,
     1,
     0.6f,
     End::Idle,
     {0, 8, 10, 13, 23, 30, 36, 43, 49, 69, 85, 25, 33, 40, 45, 59, 79, 91, 80}},
    {"SkillA43", 100, 12, 1, 1.0f, End::Idle, {0,  8,  10, 13, 20, 26, 33, 39, 59, 75, 15, 23, 30,
                                               35, 49, 69, 80, 81, 82, 83, 84, 85, 86, 87, 88, 70}},
    {"SkillB11", 18, 1, 1, 0.1f, End::Idle, {0, 9, 10}},  // the 10 is 10 frames plus 0.05 s
    {"SkillB12", 18, 1, 1, 0.2f, End::Idle, {0, 9, 10, 11}},
    {"SkillB13", 18, 3, 1, 0.6f, End::Idle, {0, 4, 5, 9, 10, 13, 14}},
    {"SkillB21", 13, 1, 0, 0, End::Idle, {0, 4, 6}},
    {"SkillB22", 34, 3, 1, 0, End::Idle, {0, 4, 6, 13, 15, 22, 24}},
    {"SkillB23", 54, 4, 1, 0, End::Idle, {0, 4, 6, 13, 15, 22, 24, 33, 34, 40, 45}},
    {"SkillB31", 28, 5, 1, 0.25f, End::Idle, {0, 4, 8, 12, 16, 20, 21}},
    {"SkillB32", 48, 6, 1, 0.25f, End::Idle, {0, 22, 23, 4, 8, 12, 16, 20, 30, 31}},
    {"SkillB33", 82, 10, 1, 0.25f, End::Idle, {0, 22, 23, 48, 49, 4, 8, 12, 16, 20, 30, 58, 64, 70, 77, 31}},
    {"SkillB41", 41, 5, 1, 0.15f, End::None, {0, 5, 10, 15, 20, 28, 29, 30, 40}},
    {"SkillB42", 41, 7, 1, 0.15f, End::None, {0, 5, 10, 15, 20, 28, 33, 38, 40}},
    {"SkillB43",
     101,
     10,
     1,
     0.3f,
     End::None,
     {0, 9, 18, 25, 26, 33, 34, 38, 39, 59, 60, 65, 70, 75, 80, 88, 93, 98, 100}},
    {"SkillC11", 15, 1, 1, 0, End::Idle, {0, 7, 8}},
    {"SkillC12", 30, 3, 1, 0, End::Idle, {0, 6, 8, 10, 12}},
    {"SkillC13", 30, 6, 1, 0, End::Idle, {0, 6, 8, 10, 20, 16, 18, 12, 22}},
    {"SkillC21", 22, 1, 0, 0, End::Idle, {0, 15, 16, 17}},
    {"SkillC22", 22, 1, 0, 0, End::Idle, {0, 13, 15, 16, 17}},
    {"SkillC23", 28, 3, 0, 0, End::Idle, {0, 13, 15, 16, 17, 21, 22, 26, 27}},
    {"SkillC31", 22, 5, 1, 0, End::Idle, {0, 10, 11, 13, 15, 17, 20}},
    {"SkillC32", 40, 6, 1, 0, End::Idle, {0, 10, 11, 15, 20, 25, 30, 35}},
    {"SkillC33", 40, 6, 1, 0, End::Idle, {0, 10, 11, 15, 20, 25, 30, 35}},
    {"SkillC41", 41, 1, 1, 0, End::Idle, {0, 15}},
    {"SkillC42", 41, 1, 1, 0, End::Idle, {0, 15}},
    {"SkillC43", 41, 1, 1, 0, End::Idle, {0, 15}},
};

float selfFreezeTotal(const SkillMoveData& data) {
    float total = 0;
    for (const auto& beat : data.timeline)
        for (const auto& name : beat.handlers)
            if (const auto* h = data.FindHandler(name))
                for (const auto& call : h->calls)
                    if (call.op == SkillMoveData::Call::Op::FreezeSelf) total += call.value;
    return total;
}

class SkillMoveDataTest : public ::testing::Test {
protected:
    FightField field;
};

TEST_F(SkillMoveDataTest, EveryMoveHasItsWrittenShape) {
    ASSERT_EQ(SkillMoves::All().size(), kRows.size());
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const Row& row = kRows[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SkillMoves::All()[i].name, row.name);  // the registration order
        const SkillMoveData* data = SkillMoves::Find(row.name);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->frames, row.frames);
        EXPECT_EQ(data->DamageTicks(), row.ticks);
        EXPECT_EQ(data->DeathCheckTicks(), row.deathTicks);
        EXPECT_NEAR(selfFreezeTotal(*data), row.selfFreeze, 1e-6);
        EXPECT_EQ(data->endMotion, row.end);
    }
}

// One tick long enough to cover the whole move fires every entry in the order of first adding, and
// the move ends in it. Played by a hero without an opponent, so only its own part acts.
TEST_F(SkillMoveDataTest, OneLongTickFiresTheTimesInTheOrderTheyWereAdded) {
    CControler* hero = field.place("Hero", CControler::CType::Player, 0);
    BattleManager::Instance()->playerCtl = hero;
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const std::size_t m = FightField::mark();
        hero->SwitchState(row.name);
        ASSERT_EQ(hero->characterFSM().CurState()->className(), row.name);
        hero->characterFSM().TickTime(1000);
        std::vector<float> fired;
        for (const auto& e : FightField::about("Hero", m))
            if (e.kind == CombatTrace::Kind::Event) fired.push_back(static_cast<float>(e.value));
        std::vector<float> expected;
        for (int frame : row.order) expected.push_back(Utils::Frame2Second(frame, 1));
        if (std::string_view(row.name) == "SkillB11") expected[2] += 0.05f;
        EXPECT_EQ(fired, expected);
        EXPECT_EQ(hero->characterFSM().CurState()->className(), "IdleState");
        field.frames(60);  // any hit-stop runs out
    }
}

}  // namespace
