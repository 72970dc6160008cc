// Thunder Art, second stage: a long beam, five staggers and a knock-back flight.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillC32);
