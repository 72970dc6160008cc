// Frost Finger, second stage: a volley of three beams and a knock-back flight.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillC12);
