// Earth-Shaking Slam, second stage: the slam with a clock.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillC22);
