/*
 * Table of an 80-frame move in four strokes: the first launches the target twice, the next two
 * once each, and the last ends in a flight.
 */
#include "skills/moves/SkillA32.h"

using namespace skillmove;

// The strokes start at 0, 20, 38 and 53. Their blows are 2 and 15, then 30, then 48, then 68; the
// launches at 30 and 48 both come 10 frames after their trigger. Entries that fall due together
// run in the order of the list, so sorting the timeline by frame would change what a slow frame
// does.
const SkillMoveData& SkillA32::Data() {
    static const SkillMoveData data{
        .frames = 80,
        .endMotion = SkillMoveData::EndMotion::None,  // the timeline sets "Idle" two frames before the end
        .handlers =
            {
                {"PlayAttack", {trigger("any2attack4", 1)}},
                {"PlayAttack1", {trigger("any2attack7", 1)}},
                {"PlayAttack2", {trigger("any2attack7_2", 1), motion("")}},
                {"PlayAttack3", {trigger("any2attack7_3", 1), motion("")}},
                {"OtherHit",
                 {targetFx("CartoonyFightAction2,0,1,0", 1, kRevert), launch("2,0.75"),
                  sound(numbered("PUNCH", 7)), tick()}},
                {"OtherFly2",
                 {fly("CommonFly1State", 7, 0.5f), targetFx("CartoonyPunchHeavy,0,1,0", 1, kRevert),
                  sound(numbered("PUNCH", 7)), shake(), tickDeath()}},
                {"SetMotion", {motion("Idle")}},
            },
        // Frame 19 is added last: a slow frame covering 19 and 20 starts the next stroke first.
        .timeline = {{0, {"PlayAttack"}},
                     {20, {"PlayAttack1"}},
                     {38, {"PlayAttack2"}},
                     {53, {"PlayAttack3"}},
                     {2, {"OtherHit"}},
                     {15, {"OtherHit"}},
                     {30, {"OtherHit"}},
                     {48, {"OtherHit"}},
                     {68, {"OtherFly2"}},
                     {78, {"SetMotion"}},
                     {19, {"SetMotion"}}},
    };
    return data;
}
