// Earth-Shaking Slam, third stage: three blasts, two staggers and a launch.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillC23);
