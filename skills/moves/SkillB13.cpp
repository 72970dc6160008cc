/*
 * Table of an 18-frame move that deals three small launches during a single animation, each
 * followed by a freeze.
 */
#include "skills/moves/SkillB13.h"

using namespace skillmove;

// Each freeze comes one frame after its launch: 4 and 5, 9 and 10, 13 and 14. OtherHit2 repeats
// OtherHit with tickDeath() in place of tick(), so the death check waits for the third launch. The
// body slam effect goes with the second launch only.
const SkillMoveData& SkillB13::Data() {
    static const SkillMoveData data{
        .frames = 18,
        .endMotion = SkillMoveData::EndMotion::Idle,
        .handlers =
            {
                {"PlayAnima", {trigger("any2attack2", 1)}},
                {"OtherHit",
                 {shake(), tick(), launch("1,0.5"), targetFx("SoftFightAction,0,1,0", 1, kRevert),
                  sound(numbered("PUNCH", 3))}},
                {"Freeze", {freezeSelf(0.2f), freezeTarget(0.2f)}},
                {"OtherHit2",
                 {shake(), tickDeath(), launch("1,0.5"), targetFx("SoftFightAction,0,1,0", 1, kRevert),
                  sound(numbered("PUNCH", 3))}},
                {"Effect",
                 {selfFx("CartoonyBodySlam,0,0,0", 2, kPlain),
                  selfFx("MagicSoftMuzzleFire,0,0,0", 2, kPlain)}},
            },
        .timeline = {{0, {"PlayAnima"}},
                     {4, {"OtherHit"}},
                     {5, {"Freeze"}},
                     {9, {"OtherHit", "Effect"}},
                     {10, {"Freeze"}},
                     {13, {"OtherHit2"}},
                     {14, {"Freeze"}}},
    };
    return data;
}
