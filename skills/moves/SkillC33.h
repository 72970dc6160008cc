// Thunder Art, third stage: the long beam with a flash at every stagger.
#pragma once

#include "skills/moves/SkillMove.h"

SKILL_MOVE_CLASS(SkillC33);
