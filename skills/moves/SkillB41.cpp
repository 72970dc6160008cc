/*
 * Describes a 41-frame move as constant data: a start-up beat, four identical launches five frames
 * apart, then a flight, an effect on the fighter and a freeze of both sides. Its five damage ticks
 * fall at frames 5, 10, 15, 20 and 28, and the one at 28 checks for death.
 */
#include "skills/moves/SkillB41.h"

using namespace skillmove;

const SkillMoveData& SkillB41::Data() {
    // Built on the first call and kept until the program ends. The events SkillMoveSequence adds
    // hold pointers into these handlers, so the object has to stay put and unchanged.
    static const SkillMoveData data{
        .frames = 41,
        .endMotion = SkillMoveData::EndMotion::None,  // the timeline sets "Idle" one frame before the end
        .handlers =
            {
                {"PlayAttack",
                 {trigger("any2SkillB41", 1), selfFx("StormMissile,0,0,0", 1, kRevert | kFollow)}},
                {"OtherHit",
                 {targetFx("SoftFightAction,0,1,0", 1, kRevert), launch("0.4,0"), sound(numbered("KICK", 4)),
                  tick()}},
                {"OtherFly",
                 {fly("CommonFly2State", 5, 0.5f), targetFx("CartoonyPunchHeavy,0,1,0", 1, kRevert),
                  sound(numbered("PUNCH", 7)), shake(), tickDeath()}},
                {"Effect", {selfFx("CartoonyBodySlam,0,0,0", 0.5f, kRevert)}},
                {"Freeze", {freezeSelf(0.15f), freezeTarget(0.15f)}},
                {"SetMotion", {motion("Idle")}},
            },
        .timeline = {{0, {"PlayAttack"}},
                     {5, {"OtherHit"}},
                     {10, {"OtherHit"}},
                     {15, {"OtherHit"}},
                     {20, {"OtherHit"}},
                     {28, {"OtherFly"}},
                     {29, {"Effect"}},
                     {30, {"Freeze"}},
                     {40, {"SetMotion"}}},
        .callsBaseInit = true,
    };
    return data;
}
