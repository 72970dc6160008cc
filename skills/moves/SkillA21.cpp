/*
 * Table of a 38-frame move of two kicks, each with its own animation trigger and its own hit.
 */
#include "skills/moves/SkillA21.h"

using namespace skillmove;

// The timeline lists the animations first and the hits after them, so it is not in frame order: by
// frame it reads 0, 6, 18, 23. The kicks land 6 and 5 frames after their triggers.
const SkillMoveData& SkillA21::Data() {
    static const SkillMoveData data{
        .frames = 38,
        .endMotion = SkillMoveData::EndMotion::Idle,
        .handlers =
            {
                {"PlayAttack", {trigger("any2SkillA21", 1)}},
                {"PlayAttack2", {trigger("any2SkillA22", 1)}},
                {"OtherHit",
                 {hit("CommonHit1State", 1), targetFx("CartoonyPunchLight,0,1,0", 1, kRevert), tick(),
                  sound(numbered("KICK", 4))}},
                {"OtherHit2",
                 {hit("CommonHit2State", 3), targetFx("CartoonyPunchLight,0,1,0", 1, kRevert), tickDeath(),
                  sound(numbered("KICK", 4))}},
            },
        .timeline = {{0, {"PlayAttack"}}, {18, {"PlayAttack2"}}, {6, {"OtherHit"}}, {23, {"OtherHit2"}}},
    };
    return data;
}
