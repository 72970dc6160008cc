// Arhat Fist, third stage: a stagger, then a knock-back flight.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillA13);
