#include "skills/moves/SkillB21.h"

using namespace skillmove;

const SkillMoveData& SkillB21::Data() {
    static const SkillMoveData data{
        .frames = 13,
        .endMotion = SkillMoveData::EndMotion::Idle,
        .handlers =
            {
                {"PlayAttack", {trigger("any2SkillB21", 1)}},
                {"Effect1", {selfFx("SwordSlashThickYellow,0,1,0", 1, kRevert)}},
                // No death check: a kill is taken by the death check of the move's exit.
                {"OtherHit",
                 {targetFx("SwordHitBlueCriticalLegacy,0,1,0", 1, kRevert), launch("1,1"), tick(),
                  sound(numbered("KICK", 4))}},
            },
        .timeline = {{0, {"PlayAttack"}}, {4, {"Effect1"}}, {6, {"OtherHit"}}},
    };
    return data;
}
