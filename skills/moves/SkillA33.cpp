/*
 * Table of a 106-frame move in six strokes: an opening stroke with two launches, a pair of strokes
 * that is played twice with one launch each, and a last stroke with three flights.
 */
#include "skills/moves/SkillA33.h"

using namespace skillmove;

// The second round of the pair is the first one moved by 33 frames: the triggers 20 and 38 become
// 53 and 71, the launches 30 and 48 become 63 and 81, and the idle motion at 37 becomes 70.
// OtherFly and OtherFly2 differ only in the last action, so that just the flight at 101 checks for
// death. The idle motions at 19, 37 and 70 each come one frame before a new stroke.
const SkillMoveData& SkillA33::Data() {
    static const SkillMoveData data{
        .frames = 106,
        .endMotion = SkillMoveData::EndMotion::None,  // the timeline sets "Idle" one frame before the end
        .handlers =
            {
                {"PlayAttack", {trigger("any2attack4", 1)}},
                {"PlayAttack1", {trigger("any2attack7", 1)}},
                {"PlayAttack2", {trigger("any2attack7_2", 1), motion("")}},
                {"PlayAttack3", {trigger("any2attack7_3", 1), motion("")}},
                {"OtherHit",
                 {targetFx("CartoonyFightAction2,0,1,0", 1, kRevert), launch("2,0.75"),
                  sound(numbered("PUNCH", 7)), tick()}},
                {"OtherFly",
                 {fly("CommonFly1State", 7, 0.5f), targetFx("CartoonyPunchHeavy,0,1,0", 1, kRevert),
                  sound(numbered("PUNCH", 7)), shake(), tick()}},
                {"OtherFly2",
                 {fly("CommonFly1State", 7, 0.5f), targetFx("CartoonyPunchHeavy,0,1,0", 1, kRevert),
                  sound(numbered("PUNCH", 7)), shake(), tickDeath()}},
                {"SetMotion", {motion("Idle")}},
            },
        .timeline = {{0, {"PlayAttack"}},
                     {20, {"PlayAttack1"}},
                     {38, {"PlayAttack2"}},
                     {53, {"PlayAttack1"}},
                     {71, {"PlayAttack2"}},
                     {86, {"PlayAttack3"}},
                     {2, {"OtherHit"}},
                     {15, {"OtherHit"}},
                     {30, {"OtherHit"}},
                     {48, {"OtherHit"}},
                     {63, {"OtherHit"}},
                     {81, {"OtherHit"}},
                     {95, {"OtherFly"}},
                     {98, {"OtherFly"}},
                     {101, {"OtherFly2"}},
                     {105, {"SetMotion"}},
                     {19, {"SetMotion"}},
                     {37, {"SetMotion"}},
                     {70, {"SetMotion"}}},
    };
    return data;
}
