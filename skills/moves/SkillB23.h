// Wind-Chasing Sword, third stage: three slashes and a downward slash.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillB23);
