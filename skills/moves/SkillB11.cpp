/*
 * Table of an 18-frame move: one animation, one launch and a short freeze.
 */
#include "skills/moves/SkillB11.h"

using namespace skillmove;

// The third value of a timeline entry is time added to its frame. Here 0.05 is 1.5 frames, or 1/30
// a frame, which puts the freeze at 11.5.
const SkillMoveData& SkillB11::Data() {
    static const SkillMoveData data{
        .frames = 18,
        .endMotion = SkillMoveData::EndMotion::Idle,
        .handlers =
            {
                {"PlayAnima", {trigger("any2attack2", 1)}},
                {"OtherHit",
                 {shake(), tickDeath(), launch("5,2.5"), targetFx("SoftFightAction,0,1,0", 1, kRevert),
                  sound(numbered("PUNCH", 7))}},
                {"Freeze", {freezeSelf(0.1f), freezeTarget(0.1f)}},
            },
        // The hit-stop comes 2.5 frames after the launch, off the frame grid.
        .timeline = {{0, {"PlayAnima"}}, {9, {"OtherHit"}}, {10, {"Freeze"}, 0.05f}},
    };
    return data;
}
