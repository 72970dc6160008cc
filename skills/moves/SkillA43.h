// Heavenly Sword, third stage: the second stage with a finisher of four staggers and a flight.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillA43);
