/*
 * Describes a 30-frame move with two volleys of three beam effects, the first at frames 6, 8 and
 * 10, the second at 16, 18 and 20. Staggers land at 8, 10, 12, 18 and 20 before the flight at 22,
 * which makes six damage ticks with the death check on the last.
 */
#include "skills/moves/SkillC13.h"

using namespace skillmove;

const SkillMoveData& SkillC13::Data() {
    // Each beat carries its own frame, so its place in the timeline list sets the order in which
    // InitSequence adds the events, not their times. The second volley has handlers of its own
    // because its effect strings end in 1.5 instead of 3, and Effect2 plays no sound.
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
                {"EffectUp2", {selfFx("effect_SkillC11up,0,0.6,1.5", 1, kRevert)}},
                {"EffectDown2", {selfFx("effect_SkillC11down,0,1.8,1.5", 1, kRevert)}},
                {"Effect2", {selfFx("effect_SkillC11,0,1.2,1.5", 1, kRevert)}},
                {"OtherHit1",
                 {hit("CommonHit1State", 0.5f), targetFx("CartoonyFightAction2,0,1,0", 1, kRevert), tick()}},
                {"OtherFly",
                 {fly("CommonFly2State", 5, 0.3f), targetFx("CartoonyPunchHeavy,0,0.05,0", 1, kRevert),
                  tickDeath(), sound({"PUNCH3"})}},
            },
        // The second volley comes closer in the opposite order; frame 20 was added before 16 and 18.
        .timeline = {{0, {"PlayAttack"}},
                     {6, {"EffectUp"}},
                     {8, {"EffectDown", "OtherHit1"}},
                     {10, {"Effect", "OtherHit1"}},
                     {20, {"EffectUp2", "OtherHit1"}},
                     {16, {"EffectDown2"}},
                     {18, {"Effect2", "OtherHit1"}},
                     {12, {"OtherHit1"}},
                     {22, {"OtherFly"}}},
        .callsBaseInit = true,
    };
    return data;
}
