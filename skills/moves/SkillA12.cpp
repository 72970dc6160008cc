/*
 * Table of a 20-frame move that spreads one punch over three frames: the fighter's effect at 10,
 * the flight at 11 and the freeze at 12.
 */
#include "skills/moves/SkillA12.h"

using namespace skillmove;

// The freeze follows the flight by one frame, so the blow has been dealt before both fighters
// stop.
const SkillMoveData& SkillA12::Data() {
    static const SkillMoveData data{
        .frames = 20,
        .endMotion = SkillMoveData::EndMotion::Empty,
        .handlers =
            {
                {"PlayAnima", {trigger("any2attack1", 1)}},
                {"Effect", {selfFx("SoftPunchHeavy,0.5,0.5,0", 2, kRevert | kFollow)}},
                {"OtherHit", {fly("CommonFly1State", 6, 0.5f), tickDeath(), sound(numbered("PUNCH", 7))}},
                {"Freeze", {freezeSelf(0.1f), freezeTarget(0.1f)}},
            },
        .timeline = {{0, {"PlayAnima"}}, {10, {"Effect"}}, {11, {"OtherHit"}}, {12, {"Freeze"}}},
    };
    return data;
}
