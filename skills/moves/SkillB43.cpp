/*
 * Describes a 101-frame move that chains four animation triggers, at frames 0, 18, 34 and 60, each
 * followed by its own hits. Handlers are defined once and scheduled by name as often as needed:
 * OtherFloat fires twice, OtherHit four times, OtherHit2 twice. Editing one of them therefore
 * changes each beat that names it. The damage ticks add up to ten, and the one in OtherFly at
 * frame 98 checks for death.
 */
#include "skills/moves/SkillB43.h"

using namespace skillmove;

const SkillMoveData& SkillB43::Data() {
    // SetMotion goes back to "Idle" at frames 33 and 59, one frame ahead of the triggers at 34 and
    // 60, and again at 100. With EndMotion::None, onSequenceEnd sets no motion, so without the
    // beat at 100 the move would end with no closing "Idle". A beat that names two handlers, as at
    // 88 and 100, gives both the same fire time and adds them in the order listed.
    static const SkillMoveData data{
        .frames = 101,
        .endMotion = SkillMoveData::EndMotion::None,  // the timeline sets "Idle" one frame before the end
        .handlers =
            {
                {"PlayAttack1", {trigger("any2attack2", 1)}},
                {"OtherFloat",
                 {launch("2.5,1.5"), targetFx("SoftFightAction,0,1,0", 1, kRevert),
                  sound(numbered("PUNCH", 7)), tick()}},
                {"PlayAttack2", {trigger("any2SkillB23", 1)}},
                {"Effect23", {selfFx("SwordSlashThickRedDown,0,1,0", 2, kRevert | kFollow)}},
                {"SetMotion", {motion("Idle")}},
                {"PlayAttack3", {trigger("any2SkillB32", 1)}},
                {"OtherHit3",
                 {targetFx("SoftFightAction,0,1,0", 1, kRevert), launch("2.5,0"), sound(numbered("KICK", 4)),
                  tick()}},
                {"Freeze", {freezeSelf(0.15f), freezeTarget(0.15f)}},
                {"PlayAttack",
                 {trigger("any2SkillB41", 1), selfFx("StormMissile,0,0,0", 1, kRevert | kFollow)}},
                {"OtherHit",
                 {targetFx("SoftFightAction,0,1,0", 1, kRevert), launch("0.4,0"), sound(numbered("KICK", 4)),
                  tick()}},
                {"OtherHit2",
                 {targetFx("RocketMuzzleFire,0,0,0", 2, kPlain), launch("0.4,1"), sound(numbered("KICK", 4)),
                  tick(), shake()}},
                {"OtherFly",
                 {fly("CommonFly2State", 5, 0.5f), targetFx("RocketMuzzleFire,0,0,0", 2, kPlain),
                  sound(numbered("PUNCH", 7)), shake(), tickDeath()}},
                {"Effect", {selfFx("CartoonyBodySlam,0,0,0", 0.5f, kRevert)}},
            },
        .timeline = {{0, {"PlayAttack1"}},
                     {9, {"OtherFloat"}},
                     {18, {"PlayAttack2"}},
                     {25, {"Effect23"}},
                     {26, {"OtherFloat"}},
                     {33, {"SetMotion"}},
                     {34, {"PlayAttack3"}},
                     {38, {"OtherHit3"}},
                     {39, {"Freeze"}},
                     {59, {"SetMotion"}},
                     {60, {"PlayAttack"}},
                     {65, {"OtherHit"}},
                     {70, {"OtherHit"}},
                     {75, {"OtherHit"}},
                     {80, {"OtherHit"}},
                     {88, {"OtherHit2", "Effect"}},
                     {93, {"OtherHit2"}},
                     {98, {"OtherFly"}},
                     {100, {"Freeze", "SetMotion"}}},
        .callsBaseInit = true,
    };
    return data;
}
