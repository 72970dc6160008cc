// Arhat Fist, first stage: one punch that staggers.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillA11);
