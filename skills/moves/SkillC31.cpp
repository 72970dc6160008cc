/*
 * Describes a 22-frame move: a beam effect at frame 10, staggers at 11, 13, 15 and 17, and a
 * flight at 20. One OtherHit1 handler serves the four staggers, so a change to it counts four
 * times. The staggers deal plain ticks and the flight adds the fifth, with the death check.
 */
#include "skills/moves/SkillC31.h"

using namespace skillmove;

const SkillMoveData& SkillC31::Data() {
    static const SkillMoveData data{
        .frames = 22,
        .endMotion = SkillMoveData::EndMotion::Idle,
        .handlers =
            {
                {"PlayAttack", {trigger("any2attack5", 1), selfFx("MagicChargeBlue,0,1,0", 1, kRevert)}},
                {"Effect", {selfFx("effect_skillC31,0,1.2,4.5", 1, kRevert)}},
                {"OtherHit1",
                 {hit("CommonHit1State", 0.5f), targetFx("CartoonyPunchLight,0,1,0", 1, kRevert), tick(),
                  sound(numbered("PUNCH", 7))}},
                {"OtherFly",
                 {fly("CommonFly2State", 5, 0.3f), targetFx("CartoonyPunchHeavy,0,0.05,0", 1, kRevert),
                  shake(), tickDeath(), sound({"PUNCH3"})}},
            },
        .timeline = {{0, {"PlayAttack"}},
                     {10, {"Effect"}},
                     {11, {"OtherHit1"}},
                     {13, {"OtherHit1"}},
                     {15, {"OtherHit1"}},
                     {17, {"OtherHit1"}},
                     {20, {"OtherFly"}}},
        .callsBaseInit = true,
    };
    return data;
}
