// Pear Blossom Storm, second stage: the volley with two forward launches.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillB42);
