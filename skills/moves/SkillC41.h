// Heaven-Burning Seal, first stage: one explosive blow that knocks the opponent back.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillC41);
