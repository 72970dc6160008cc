/*
 * Table of a 60-frame move in three strokes. The first two launch the target, and the third deals
 * three flights in quick succession.
 */
#include "skills/moves/SkillA31.h"

using namespace skillmove;

// The strokes start at 0, 18 and 33. Both launches come 10 frames into their stroke, at 10 and 28,
// and the flights start 12 frames into the last one, at 45. OtherFly is reused for all three
// flights, so the death check runs at 45, 48 and 51 alike.
const SkillMoveData& SkillA31::Data() {
    static const SkillMoveData data{
        .frames = 60,
        .endMotion = SkillMoveData::EndMotion::None,  // the timeline sets "Idle" two frames before the end
        .handlers =
            {
                {"PlayAttack", {trigger("any2attack7", 1)}},
                {"PlayAttack2", {trigger("any2attack7_2", 1), motion("")}},
                {"PlayAttack3", {trigger("any2attack7_3", 1), motion("")}},
                {"OtherHit",
                 {targetFx("CartoonyFightAction2,0,0.1,0", 1, kRevert), launch("2,1.5"),
                  sound(numbered("PUNCH", 7)), tick()}},
                {"OtherFly",
                 {fly("CommonFly1State", 7, 0.5f), targetFx("CartoonyPunchHeavy,0,1,0", 1, kRevert),
                  sound(numbered("PUNCH", 7)), shake(), tickDeath()}},
                {"SetMotion", {motion("Idle")}},
            },
        .timeline = {{0, {"PlayAttack"}},
                     {18, {"PlayAttack2"}},
                     {33, {"PlayAttack3"}},
                     {10, {"OtherHit"}},
                     {28, {"OtherHit"}},
                     {45, {"OtherFly"}},
                     {48, {"OtherFly"}},
                     {51, {"OtherFly"}},
                     {58, {"SetMotion"}}},
    };
    return data;
}
