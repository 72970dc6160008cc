// Thunder Art, first stage: a beam, four staggers and a knock-back flight.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillC31);
