/*
 * Table of a 75-frame move in two halves. Four slashes alternate between two animations, each
 * started together with its own slash effect, while the target staggers. Three further strokes
 * then launch it twice and send it flying.
 */
#include "skills/moves/SkillA41.h"

using namespace skillmove;

// The timeline is grouped by kind, animations first and blows after them, and not sorted by frame.
// The slashes start at 0, 7, 13 and 20 and hit at 2, 10, 17 and 22, so a hit lands before the next
// slash begins. The launches come 10 frames after their triggers, 26 to 36 and 46 to 56. The
// freeze at 57 belongs to the second launch and not to the flight at 68, which alone checks for
// death.
const SkillMoveData& SkillA41::Data() {
    static const SkillMoveData data{
        .frames = 75,
        .endMotion = SkillMoveData::EndMotion::Idle,
        .handlers =
            {
                {"PlayAttack91", {trigger("any2attack9_1", 1), motion("")}},
                {"PlayAttack92", {trigger("any2attack9_2", 1), motion("")}},
                {"PlayAttack71", {trigger("any2attack7", 1), motion("")}},
                {"PlayAttack72", {trigger("any2attack7_2", 1), motion("")}},
                {"PlayAttack73", {trigger("any2attack7_3", 1), motion("")}},
                {"Effect1", {selfFx("SwordSlashThickRed_Left,0,1,0", 1, kRevert)}},
                {"Effect2", {selfFx("SwordSlashThickRed_Right,0,1,0", 1, kRevert)}},
                {"OtherHit2",
                 {hit("CommonHit2State", 1.5f), tick(), targetFx("CartoonyPunchLight,0,1,0", 1, kRevert),
                  sound(numbered("PUNCH", 6))}},
                {"OtherHit1",
                 {hit("CommonHit1State", 1.5f), tick(), targetFx("CartoonyPunchLight,0,1,0", 1, kRevert),
                  sound(numbered("PUNCH", 6))}},
                {"OtherFloat",
                 {targetFx("CartoonyFightAction2,0,1,0", 1, kRevert), launch("2,1.5"),
                  sound(numbered("PUNCH", 7)), tick()}},
                {"OtherFly",
                 {fly("CommonFly2State", 5, 0.4f), sound(numbered("PUNCH", 6)),
                  targetFx("CartoonyPunchHeavy,0,1,0", 1, kRevert), shake(), tickDeath()}},
                {"Freeze", {freezeSelf(0.1f), freezeTarget(0.1f)}},
            },
        .timeline = {{0, {"PlayAttack91", "Effect1"}},
                     {7, {"PlayAttack92", "Effect2"}},
                     {13, {"PlayAttack91", "Effect1"}},
                     {20, {"PlayAttack92", "Effect2"}},
                     {26, {"PlayAttack71"}},
                     {46, {"PlayAttack72"}},
                     {62, {"PlayAttack73"}},
                     {2, {"OtherHit2"}},
                     {10, {"OtherHit1"}},
                     {17, {"OtherHit2"}},
                     {22, {"OtherHit1"}},
                     {36, {"OtherFloat"}},
                     {56, {"OtherFloat"}},
                     {68, {"OtherFly"}},
                     {57, {"Freeze"}}},
    };
    return data;
}
