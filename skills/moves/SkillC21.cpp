/*
 * Describes a 22-frame move with one slam: the effect, shake and sound at frame 15, the effect on
 * the opponent at 16 and the launch at 17. The launch text "2,0" gives height 2 and distance 0.
 */
#include "skills/moves/SkillC21.h"

using namespace skillmove;

const SkillMoveData& SkillC21::Data() {
    static const SkillMoveData data{
        .frames = 22,
        .endMotion = SkillMoveData::EndMotion::Idle,
        .handlers =
            {
                {"PlayAttack", {trigger("any2SkillC21", 1), selfFx("MagicChargeBlue,0,1,0", 1, kRevert)}},
                {"Effect", {selfFx("CartoonyBodySlam,0,0,0", 2, kPlain), shake(), sound({"BOMB1"})}},
                {"OtherEffect", {targetFx("RocketMuzzleBlue,0,0,0", 2, kPlain)}},
                {"OtherHit1", {launch("2,0"), tick()}},
            },
        .timeline = {{0, {"PlayAttack"}}, {15, {"Effect"}}, {16, {"OtherEffect"}}, {17, {"OtherHit1"}}},
        .callsBaseInit = true,
    };
    return data;
}
