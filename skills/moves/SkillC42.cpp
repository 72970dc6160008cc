/*
 * Describes a 41-frame move with a single blow at frame 15, half a second in. Effect and OtherFly
 * share that beat and so one fire time, with Effect added first. The 26 frames after it have no
 * beats.
 */
#include "skills/moves/SkillC42.h"

using namespace skillmove;

const SkillMoveData& SkillC42::Data() {
    static const SkillMoveData data{
        .frames = 41,
        .endMotion = SkillMoveData::EndMotion::Idle,
        .handlers =
            {
                {"PlayAttack", {trigger("any2SkillC41", 1), selfFx("MegaExplosionYellow,0,1,0", 2, kRevert)}},
                {"Effect", {selfFx("effect_skillC42,0,2,0", 1, kRevert)}},
                {"OtherFly",
                 {fly("CommonFly2State", 5, 0.3f), targetFx("CartoonyPunchHeavy,0,0.05,0", 1, kRevert),
                  shake(), tickDeath(), sound({"BOMB1"})}},
            },
        .timeline = {{0, {"PlayAttack"}}, {15, {"Effect", "OtherFly"}}},
        .callsBaseInit = true,
    };
    return data;
}
