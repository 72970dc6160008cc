/*
 * Table of a 25-frame move that gets two blows out of one animation, a stagger at frame 11 and a
 * flight at frame 25.
 */
#include "skills/moves/SkillA13.h"

using namespace skillmove;

// The stagger uses tick() and the flight tickDeath(), which leaves the death check to the last
// blow. The flight's frame equals .frames, so the two numbers have to change together.
const SkillMoveData& SkillA13::Data() {
    static const SkillMoveData data{
        .frames = 25,
        .endMotion = SkillMoveData::EndMotion::Empty,
        .handlers =
            {
                {"PlayAnima", {trigger("any2attack1", 1)}},
                {"Effect", {selfFx("SoftPunchExtreme,0.5,0.5,0", 2, kRevert | kFollow)}},
                {"OtherHit", {hit("CommonHit1State", 6), tick(), sound(numbered("PUNCH", 7))}},
                {"OtherHit2", {fly("CommonFly1State", 8, 0.3f), tickDeath(), sound(numbered("PUNCH", 7))}},
                {"EffectOther", {targetFx("ShadowExplosion,0,0.5,0", 1, kRevert)}},
            },
        // The flight lands in the ending tick, right before the switch to idle.
        .timeline = {{0, {"PlayAnima"}},
                     {10, {"Effect"}},
                     {11, {"OtherHit"}},
                     {25, {"OtherHit2", "EffectOther"}}},
    };
    return data;
}
