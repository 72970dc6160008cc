// Wind-Chasing Sword, first stage: one slash with a small launch.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillB21);
