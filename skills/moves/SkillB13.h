// Overlord Lift, third stage: three small launches, each with a hit-stop.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillB13);
