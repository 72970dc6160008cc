/*
 * Table of an 18-frame move whose launch, ground effects and freeze follow each other on frames 9,
 * 10 and 11.
 */
#include "skills/moves/SkillB12.h"

using namespace skillmove;

// The animation and launch are those of SkillB11, but the freeze is 0.2 and sits on a whole frame,
// after both effects have started.
const SkillMoveData& SkillB12::Data() {
    static const SkillMoveData data{
        .frames = 18,
        .endMotion = SkillMoveData::EndMotion::Idle,
        .handlers =
            {
                {"PlayAnima", {trigger("any2attack2", 1)}},
                {"OtherHit",
                 {shake(), tickDeath(), launch("5,2.5"), targetFx("SoftFightAction,0,1,0", 1, kRevert),
                  sound(numbered("PUNCH", 7))}},
                {"Effect",
                 {selfFx("CartoonyBodySlam,0,0,0", 2, kPlain),
                  selfFx("MagicSoftMuzzleFire,0,0,0", 2, kPlain)}},
                {"Freeze", {freezeSelf(0.2f), freezeTarget(0.2f)}},
            },
        .timeline = {{0, {"PlayAnima"}}, {9, {"OtherHit"}}, {10, {"Effect"}}, {11, {"Freeze"}}},
    };
    return data;
}
