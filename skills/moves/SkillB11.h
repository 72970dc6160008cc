// Overlord Lift, first stage: a high launch with a hit-stop.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillB11);
