// Long-Arm Fist, first stage: two launches and three knock-back flights.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillA31);
