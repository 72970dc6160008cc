// Pear Blossom Storm, third stage: the four skills of group B strung together.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillB43);
