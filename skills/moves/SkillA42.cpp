/*
 * Table of a 98-frame move: an opening blow with a long freeze, a link animation, then a run of
 * slashes, launches and a closing flight. The opening takes the first 23 frames, and the rest
 * repeats the timeline of SkillA41 behind it.
 */
#include "skills/moves/SkillA42.h"

using namespace skillmove;

// From frame 23 on, each entry is a SkillA41 entry plus 23: the slash at 7 is at 30 here, the
// launch at 36 is at 59, the flight at 68 is at 91, and the length 75 becomes 98. A change to the
// shared part has to keep this offset if the two moves are to stay alike. The one addition there
// is OtherHit1 at 23, which hits in the same frame as the first slash starts.
const SkillMoveData& SkillA42::Data() {
    // Freeze2 holds the target longer than the fighter, 0.8 against 0.5, while the later Freeze is
    // 0.1 for both.
    static const SkillMoveData data{
        .frames = 98,
        .endMotion = SkillMoveData::EndMotion::Idle,
        .handlers =
            {
                {"PlayAttack2", {trigger("any2SkillA42", 1), motion("")}},
                {"OtherHit1",
                 {hit("CommonHit1State", 2), tick(), targetFx("CartoonyPunchLight,0,1,0", 1, kRevert),
                  sound(numbered("PUNCH", 6))}},
                {"Freeze2", {freezeSelf(0.5f), freezeTarget(0.8f)}},
                {"PlayAttack1", {trigger("any2attack1", 1.5f)}},
                {"PlayAttack91", {trigger("any2attack9_1", 1), motion("")}},
                {"PlayAttack92", {trigger("any2attack9_2", 1), motion("")}},
                {"PlayAttack71", {trigger("any2attack7", 1), motion("")}},
                {"PlayAttack72", {trigger("any2attack7_2", 1), motion("")}},
                {"PlayAttack73", {trigger("any2attack7_3", 1), motion("")}},
                {"Effect1", {selfFx("SwordSlashThickRed_Left,0,1,0", 1, kRevert)}},
                {"Effect2", {selfFx("SwordSlashThickRed_Right,0,1,0", 1, kRevert)}},
                {"OtherHit2",
                 {hit("CommonHit2State", 2), tick(), targetFx("CartoonyPunchLight,0,1,0", 1, kRevert),
                  sound(numbered("PUNCH", 6))}},
                {"OtherFloat",
                 {targetFx("CartoonyFightAction2,0,1,0", 1, kRevert), launch("2,1.5"),
                  sound(numbered("PUNCH", 7)), tick()}},
                {"OtherFly",
                 {fly("CommonFly2State", 5, 0.4f), sound(numbered("PUNCH", 6)),
                  targetFx("CartoonyPunchHeavy,0,1,0", 1, kRevert), shake(), tickDeath()}},
                {"Freeze", {freezeSelf(0.1f), freezeTarget(0.1f)}},
            },
        .timeline = {{0, {"PlayAttack2"}},
                     {8, {"OtherHit1"}},
                     {10, {"Freeze2"}},
                     {13, {"PlayAttack1"}},
                     {23, {"PlayAttack91", "Effect1", "OtherHit1"}},
                     {30, {"PlayAttack92", "Effect2"}},
                     {36, {"PlayAttack91", "Effect1"}},
                     {43, {"PlayAttack92", "Effect2"}},
                     {49, {"PlayAttack71"}},
                     {69, {"PlayAttack72"}},
                     {85, {"PlayAttack73"}},
                     {25, {"OtherHit2"}},
                     {33, {"OtherHit1"}},
                     {40, {"OtherHit2"}},
                     {45, {"OtherHit1"}},
                     {59, {"OtherFloat"}},
                     {79, {"OtherFloat"}},
                     {91, {"OtherFly"}},
                     {80, {"Freeze"}}},
    };
    return data;
}
