/*
 * Describes a 15-frame move with a single hit: the charge at frame 0, the beam effect at 7 and the
 * stagger at 8. That hit is the move's one damage tick, so it carries the death check itself.
 */
#include "skills/moves/SkillC11.h"

using namespace skillmove;

const SkillMoveData& SkillC11::Data() {
    static const SkillMoveData data{
        .frames = 15,
        .endMotion = SkillMoveData::EndMotion::Idle,
        .handlers =
            {
                {"PlayAttack",
                 {trigger("any2SkillC11", 0.8f), selfFx("MagicChargeBlue,0,0.5,0", 0.5f, kRevert | kFollow)}},
                {"Effect", {selfFx("effect_SkillC11,0,1.2,3", 1, kRevert), sound(numbered("LASER", 3))}},
                {"OtherHit1",
                 {hit("CommonHit1State", 1), targetFx("CartoonyPunchLight,0,1,0", 1, kRevert), tickDeath()}},
            },
        .timeline = {{0, {"PlayAttack"}}, {7, {"Effect"}}, {8, {"OtherHit1"}}},
        .callsBaseInit = true,
    };
    return data;
}
