// Overlord Lift, second stage: the launch with a body slam and a longer hit-stop.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillB12);
