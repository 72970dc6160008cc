// Whirlwind Kick, third stage: four staggering kicks and a closing flight.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillA23);
