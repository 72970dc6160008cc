// Wind-Chasing Sword, second stage: three slashes, each with a small launch.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillB22);
