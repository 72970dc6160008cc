// Frost Finger, first stage: one laser beam that staggers.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillC11);
