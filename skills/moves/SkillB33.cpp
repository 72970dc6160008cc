/*
 * Table of an 82-frame move in three parts, each with its own animation: five staggers, one launch
 * with a freeze, then three smaller launches and a closing flight.
 */
#include "skills/moves/SkillB33.h"

using namespace skillmove;

// The parts start at 0, 23 and 49, and the idle motion is set one frame before the second and the
// third, at 22 and 48. By frame the blows are 4 to 20 in steps of 4, then 30, then 58, 64 and 70,
// then 77. The freeze at 31, last in the list, belongs to the launch at 30; the closing flight has
// none.
const SkillMoveData& SkillB33::Data() {
    // The death check runs once, at 77, five frames before the end. The blows before it use
    // tick(), and a new last blow would have to take over tickDeath().
    static const SkillMoveData data{
        .frames = 82,
        .endMotion = SkillMoveData::EndMotion::Idle,
        .handlers =
            {
                {"PlayAttack", {trigger("any2attack8", 1)}},
                {"SetMotion", {motion("Idle")}},
                {"PlayAttack2", {trigger("any2SkillB32", 1)}},
                {"PlayAttack3", {trigger("any2SkillB33", 1)}},
                {"OtherHit1",
                 {hit("CommonHit1State", 1.5f), tick(), targetFx("CartoonyPunchLight,0,1,0", 1, kRevert),
                  sound(numbered("PUNCH", 6))}},
                {"OtherHit2",
                 {hit("CommonHit2State", 1.5f), tick(), targetFx("CartoonyPunchLight,0,1,0", 1, kRevert),
                  sound(numbered("PUNCH", 6))}},
                // Despite its name a launch with a plain tick; the flight that checks for death is OtherFly2.
                {"OtherFly",
                 {launch("2,1"), sound({"KICK4"}), targetFx("CartoonyPunchLight,0,1,0", 1, kRevert), tick()}},
                {"OtherFly1",
                 {launch("0.5,1"), sound({"KICK4"}), targetFx("CartoonyPunchLight,0,1,0", 1, kRevert),
                  tick()}},
                {"OtherFly2",
                 {fly("CommonFly2State", 7, 0.4f), sound({"KICK4"}),
                  targetFx("CartoonyPunchHeavy,0,1,0", 1, kRevert), shake(), tickDeath()}},
                {"Freeze", {freezeSelf(0.25f), freezeTarget(0.25f)}},
            },
        .timeline = {{0, {"PlayAttack"}},
                     {22, {"SetMotion"}},
                     {23, {"PlayAttack2"}},
                     {48, {"SetMotion"}},
                     {49, {"PlayAttack3"}},
                     {4, {"OtherHit1"}},
                     {8, {"OtherHit2"}},
                     {12, {"OtherHit1"}},
                     {16, {"OtherHit2"}},
                     {20, {"OtherHit1"}},
                     {30, {"OtherFly"}},
                     {58, {"OtherFly1"}},
                     {64, {"OtherFly1"}},
                     {70, {"OtherFly1"}},
                     {77, {"OtherFly2"}},
                     {31, {"Freeze"}}},
    };
    return data;
}
