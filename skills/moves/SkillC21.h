// Earth-Shaking Slam, first stage: a ground slam that launches the opponent.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillC21);
