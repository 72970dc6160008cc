/*
 * Describes a 28-frame move that repeats a pair of beats, an effect on the opponent and a hit one
 * frame later, at 16 and 17, 21 and 22, 26 and 27. The first two hits stagger and the third
 * launches, one frame before the move ends.
 */
#include "skills/moves/SkillC23.h"

using namespace skillmove;

const SkillMoveData& SkillC23::Data() {
    // The sound sits in OtherEffect, so it plays at each of the three blasts, while the shake
    // stays in Effect and happens once.
    static const SkillMoveData data{
        .frames = 28,
        .endMotion = SkillMoveData::EndMotion::Idle,
        .handlers =
            {
                {"PlayAttack",
                 {trigger("any2SkillC21", 1), selfFx("MagicChargeBlue,0,0.5,0", 0.5f, kFollow)}},
                {"EffectClock", {selfFx("Clock,0,1.5,0", 2, kPlain)}},
                {"Effect", {selfFx("CartoonyBodySlam,0,0,0", 2, kPlain), shake()}},
                {"OtherEffect", {targetFx("RocketMuzzleBlue,0,0,0", 2, kPlain), sound({"BOMB1"})}},
                {"OtherHitNormal", {hit("CommonHit2State", 2), tick(), sound({"PUNCH2"})}},
                {"OtherHit1", {launch("2,2"), tick()}},
            },
        .timeline = {{0, {"PlayAttack"}},
                     {13, {"EffectClock"}},
                     {15, {"Effect"}},
                     {16, {"OtherEffect"}},
                     {17, {"OtherHitNormal"}},
                     {21, {"OtherEffect"}},
                     {22, {"OtherHitNormal"}},
                     {26, {"OtherEffect"}},
                     {27, {"OtherHit1"}}},
        .callsBaseInit = true,
    };
    return data;
}
