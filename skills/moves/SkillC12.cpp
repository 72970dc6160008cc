/*
 * Describes a 30-frame move that plays the SkillC11 trigger at speed 0.5 and fires three beam
 * effects, at frames 6, 8 and 10. Staggers land at 8 and 10 and the flight follows at 12.
 */
#include "skills/moves/SkillC12.h"

using namespace skillmove;

const SkillMoveData& SkillC12::Data() {
    // The two staggers use plain ticks and leave the death check to OtherFly, which makes three
    // ticks with one check. The last beat is at 12, so the remaining 18 frames only play out
    // before the idle state.
    static const SkillMoveData data{
        .frames = 30,
        .endMotion = SkillMoveData::EndMotion::Idle,
        .handlers =
            {
                {"PlayAttack",
                 {trigger("any2SkillC11", 0.5f), selfFx("MagicChargeBlue,0,0.5,0", 0.5f, kRevert | kFollow)}},
                {"EffectUp", {selfFx("effect_SkillC11up,0,1,3", 1, kRevert)}},
                {"EffectDown", {selfFx("effect_SkillC11down,0,1.4,3", 1, kRevert)}},
                {"Effect", {selfFx("effect_SkillC11,0,1.2,3", 1, kRevert), sound(numbered("LASER", 3))}},
                {"OtherHit1",
                 {hit("CommonHit1State", 0.5f), targetFx("CartoonyFightAction2,0,1,0", 1, kRevert), tick()}},
                {"OtherFly",
                 {fly("CommonFly2State", 5, 0.3f), targetFx("CartoonyPunchHeavy,0,0.05,0", 1, kRevert),
                  tickDeath(), sound({"PUNCH3"})}},
            },
        .timeline = {{0, {"PlayAttack"}},
                     {6, {"EffectUp"}},
                     {8, {"EffectDown", "OtherHit1"}},
                     {10, {"Effect", "OtherHit1"}},
                     {12, {"OtherFly"}}},
        .callsBaseInit = true,
    };
    return data;
}
