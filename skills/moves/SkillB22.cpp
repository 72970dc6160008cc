/*
 * Table of a 34-frame move that deals three slashes during one animation, each made of an effect
 * on the fighter and a launch two frames later.
 */
#include "skills/moves/SkillB22.h"

using namespace skillmove;

// The slashes are 9 frames apart: effects at 4, 13 and 22, launches at 6, 15 and 24. The third has
// its own handlers, for the red effect and for the death check.
const SkillMoveData& SkillB22::Data() {
    static const SkillMoveData data{
        .frames = 34,
        .endMotion = SkillMoveData::EndMotion::Idle,
        .handlers =
            {
                {"PlayAttack", {trigger("any2attack6", 1)}},
                {"Effect1", {selfFx("SwordSlashThickYellow,0,1,0", 1, kRevert)}},
                {"OtherHit",
                 {targetFx("SwordHitBlueCriticalLegacy,0,1,0", 1, kRevert), launch("1,1"), tick(),
                  sound(numbered("KICK", 4))}},
                {"Effect2", {selfFx("SwordSlashThickRed,0,1,0", 1, kRevert)}},
                {"OtherHit2",
                 {targetFx("SwordHitBlueCriticalLegacy,0,1,0", 1, kRevert), launch("1,1"), tickDeath(),
                  sound(numbered("KICK", 4))}},
            },
        .timeline = {{0, {"PlayAttack"}},
                     {4, {"Effect1"}},
                     {6, {"OtherHit"}},
                     {13, {"Effect1"}},
                     {15, {"OtherHit"}},
                     {22, {"Effect2"}},
                     {24, {"OtherHit2"}}},
    };
    return data;
}
