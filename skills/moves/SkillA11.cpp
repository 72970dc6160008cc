/*
 * Describes a 20-frame move as a constant table: the handlers give names to groups of actions, and
 * the timeline says at which frame each group runs.
 */
#include "skills/moves/SkillA11.h"

using namespace skillmove;

const SkillMoveData& SkillA11::Data() {
    static const SkillMoveData data{
        .frames = 20,
        .endMotion = SkillMoveData::EndMotion::Empty,
        .handlers =
            {
                {"PlayAnima", {trigger("any2attack1", 1)}},
                {"OtherHit", {hit("CommonHit1State", 2.5f), tickDeath(), sound(numbered("PUNCH", 7))}},
                // Only the effect: this move has no hit-stop.
                {"Freeze", {targetFx("CartoonyFightAction2,0,1,0", 1, kRevert)}},
            },
        .timeline = {{0, {"PlayAnima"}}, {10, {"OtherHit", "Freeze"}}},
    };
    // The table is built on the first call; later calls return the same object.
    return data;
}
