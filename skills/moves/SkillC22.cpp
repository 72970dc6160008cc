/*
 * Describes a 22-frame move with the slam beats of SkillC21 at 15, 16 and 17 and a clock effect
 * two frames ahead of them, at 13.
 */
#include "skills/moves/SkillC22.h"

using namespace skillmove;

const SkillMoveData& SkillC22::Data() {
    // The charge effect passes kFollow without kRevert, so its call gets follow set and flag
    // clear. SkillC21 passes kRevert alone, which gives the opposite pair.
    static const SkillMoveData data{
        .frames = 22,
        .endMotion = SkillMoveData::EndMotion::Idle,
        .handlers =
            {
                {"PlayAttack",
                 {trigger("any2SkillC21", 1), selfFx("MagicChargeBlue,0,0.5,0", 0.5f, kFollow)}},
                {"EffectClock", {selfFx("Clock,0,1.5,0", 2, kPlain)}},
                {"Effect", {selfFx("CartoonyBodySlam,0,0,0", 2, kPlain), shake(), sound({"BOMB1"})}},
                {"OtherEffect", {targetFx("RocketMuzzleBlue,0,0,0", 2, kPlain)}},
                {"OtherHit1", {launch("2,0"), tick()}},
            },
        .timeline = {{0, {"PlayAttack"}},
                     {13, {"EffectClock"}},
                     {15, {"Effect"}},
                     {16, {"OtherEffect"}},
                     {17, {"OtherHit1"}}},
        .callsBaseInit = true,
    };
    return data;
}
