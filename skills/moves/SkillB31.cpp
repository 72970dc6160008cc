/*
 * Table of a 28-frame move that deals five blows during one animation: four staggers, then a
 * flight with a freeze behind it.
 */
#include "skills/moves/SkillB31.h"

using namespace skillmove;

// The blows are 4 frames apart, from 4 to 20. The staggers alternate between CommonHit1State and
// CommonHit2State, so that no two in a row ask for the same state. The flight alone checks for
// death, and the freeze comes one frame after it.
const SkillMoveData& SkillB31::Data() {
    static const SkillMoveData data{
        .frames = 28,
        .endMotion = SkillMoveData::EndMotion::Idle,
        .handlers =
            {
                {"PlayAttack", {trigger("any2attack8", 1)}},
                {"OtherHit1",
                 {hit("CommonHit1State", 1.5f), tick(), targetFx("CartoonyPunchLight,0,1,0", 1, kRevert),
                  sound(numbered("PUNCH", 6))}},
                {"OtherHit2",
                 {hit("CommonHit2State", 1.5f), tick(), targetFx("CartoonyPunchLight,0,1,0", 1, kRevert),
                  sound(numbered("PUNCH", 6))}},
                {"OtherFly",
                 {fly("CommonFly2State", 7, 0.4f), sound({"KICK4"}),
                  targetFx("CartoonyPunchHeavy,0,1,0", 1, kRevert), shake(), tickDeath()}},
                {"Freeze", {freezeSelf(0.25f), freezeTarget(0.25f)}},
            },
        .timeline = {{0, {"PlayAttack"}},
                     {4, {"OtherHit1"}},
                     {8, {"OtherHit2"}},
                     {12, {"OtherHit1"}},
                     {16, {"OtherHit2"}},
                     {20, {"OtherFly"}},
                     {21, {"Freeze"}}},
    };
    return data;
}
