// Heavenly Sword, second stage: a long opening hit-stop, slashes, launches, a closing flight.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillA42);
