/*
 * Table of a 54-frame move: three equal slashes during one animation, then a fourth with an
 * animation of its own.
 */
#include "skills/moves/SkillB23.h"

using namespace skillmove;

// The first three slashes keep a 9-frame rhythm, with launches at 6, 15 and 24. The motion goes to
// idle at 33, one frame before the second animation starts at 34. Its effect at 40 leads the
// launch by 5 frames instead of 2. Only this last launch checks for death, so a blow added after
// it would need the check.
const SkillMoveData& SkillB23::Data() {
    static const SkillMoveData data{
        .frames = 54,
        .endMotion = SkillMoveData::EndMotion::Idle,
        .handlers =
            {
                {"PlayAttack", {trigger("any2attack6", 1)}},
                {"Effect1", {selfFx("SwordSlashThickYellow,0,1,0", 1, kRevert)}},
                {"OtherHit",
                 {targetFx("SwordHitBlueCriticalLegacy,0,1,0", 1, kRevert), launch("1,0.5"), tick(),
                  sound(numbered("KICK", 4))}},
                {"SetMotion", {motion("Idle")}},
                {"PlayAttack2", {trigger("any2SkillB23", 1)}},
                {"Effect3", {selfFx("SwordSlashThickRedDown,0,1,0", 2, kRevert | kFollow)}},
                {"OtherHit2",
                 {targetFx("SwordHitBlueCriticalLegacy,0,1,0", 1, kRevert), launch("1,1"), tickDeath(),
                  sound(numbered("KICK", 4))}},
            },
        .timeline = {{0, {"PlayAttack"}},
                     {4, {"Effect1"}},
                     {6, {"OtherHit"}},
                     {13, {"Effect1"}},
                     {15, {"OtherHit"}},
                     {22, {"Effect1"}},
                     {24, {"OtherHit"}},
                     {33, {"SetMotion"}},
                     {34, {"PlayAttack2"}},
                     {40, {"Effect3"}},
                     {45, {"OtherHit2"}}},
    };
    return data;
}
