/*
 * Describes a 40-frame move: a beam effect at frame 10, five staggers from 11 to 30 and a flight
 * at 35. OtherHit1 and OtherHit2 take turns at 11, 15, 20, 25 and 30.
 */
#include "skills/moves/SkillC32.h"

using namespace skillmove;

const SkillMoveData& SkillC32::Data() {
    // The two stagger handlers differ only in the reaction state they name, so their distance,
    // effect, sounds and tick should be changed together if the hits are to stay alike. The six
    // damage ticks end with the one in OtherFly, which checks for death.
    static const SkillMoveData data{
        .frames = 40,
        .endMotion = SkillMoveData::EndMotion::Idle,
        .handlers =
            {
                {"PlayAttack", {trigger("any2SkillC32", 1), selfFx("MagicChargeBlue,0,1,0", 1, kRevert)}},
                {"Effect",
                 {selfFx("effect_skillC32,0,0.5,4", 1.5f, kRevert | kFollow), sound(numbered("LASER", 3))}},
                {"OtherHit1",
                 {hit("CommonHit1State", 0.5f), targetFx("CartoonyPunchLight,0,1,0", 1, kRevert), tick(),
                  sound(numbered("PUNCH", 7))}},
                {"OtherHit2",
                 {hit("CommonHit2State", 0.5f), targetFx("CartoonyPunchLight,0,1,0", 1, kRevert), tick(),
                  sound(numbered("PUNCH", 7))}},
                {"OtherFly",
                 {fly("CommonFly2State", 5, 0.3f), targetFx("CartoonyPunchHeavy,0,0.05,0", 1, kRevert),
                  shake(), tickDeath(), sound({"PUNCH3"})}},
            },
        .timeline = {{0, {"PlayAttack"}},
                     {10, {"Effect"}},
                     {11, {"OtherHit1"}},
                     {15, {"OtherHit2"}},
                     {20, {"OtherHit1"}},
                     {25, {"OtherHit2"}},
                     {30, {"OtherHit1"}},
                     {35, {"OtherFly"}}},
        .callsBaseInit = true,
    };
    return data;
}
