// Chain Palm, third stage: staggers, launches and a knock-back flight.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillB33);
