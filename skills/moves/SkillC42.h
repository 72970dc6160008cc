// Heaven-Burning Seal, second stage: the blow with a burst.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillC42);
