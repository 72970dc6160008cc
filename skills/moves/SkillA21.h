// Whirlwind Kick, first stage: two kicks that stagger.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillA21);
