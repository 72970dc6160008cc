// Whirlwind Kick, second stage: two staggering kicks and a closing flight.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillA22);
