/*
 * Table of a 64-frame move of three kicks, each started by its own trigger. The first two stagger,
 * and the third sends the target flying and is followed by a freeze of both fighters.
 */
#include "skills/moves/SkillA22.h"

using namespace skillmove;

// Each blow belongs to the trigger before it: 0 to 6, 18 to 23 and 36 to 47, with the freeze at
// 48. When a trigger moves, its blow has to move with it. Only the flight checks for death.
const SkillMoveData& SkillA22::Data() {
    static const SkillMoveData data{
        .frames = 64,
        .endMotion = SkillMoveData::EndMotion::Idle,
        .handlers =
            {
                {"PlayAttack", {trigger("any2SkillA21", 1)}},
                {"PlayAttack2", {trigger("any2SkillA22", 1)}},
                {"PlayAttack3", {trigger("any2SkillA23", 1)}},
                {"OtherHit",
                 {hit("CommonHit1State", 1), targetFx("CartoonyPunchLight,0,1,0", 1, kRevert), tick(),
                  sound(numbered("KICK", 4))}},
                {"OtherHit2",
                 {hit("CommonHit2State", 1), targetFx("CartoonyPunchLight,0,1,0", 1, kRevert), tick(),
                  sound(numbered("KICK", 4))}},
                {"OtherFly",
                 {fly("CommonFly1State", 5, 0.2f), targetFx("CartoonyPunchHeavy,0,1,0", 1, kRevert),
                  sound({"KICK2"}), tickDeath()}},
                {"Freeze", {freezeSelf(0.15f), freezeTarget(0.15f)}},
            },
        .timeline = {{0, {"PlayAttack"}},
                     {18, {"PlayAttack2"}},
                     {36, {"PlayAttack3"}},
                     {6, {"OtherHit"}},
                     {23, {"OtherHit2"}},
                     {47, {"OtherFly"}},
                     {48, {"Freeze"}}},
    };
    return data;
}
