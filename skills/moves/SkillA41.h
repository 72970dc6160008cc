// Heavenly Sword, first stage: alternating slashes and staggers, two launches, a closing flight.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillA41);
