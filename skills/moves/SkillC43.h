// Heaven-Burning Seal, third stage: the blow with two bursts.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillC43);
