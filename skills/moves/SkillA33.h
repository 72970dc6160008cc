// Long-Arm Fist, third stage: six launches and three knock-back flights.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillA33);
