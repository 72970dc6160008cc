// Pear Blossom Storm, first stage: a missile volley of small launches and a knock-back flight.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillB41);
