// Arhat Fist, second stage: one punch that knocks the opponent flying.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillA12);
