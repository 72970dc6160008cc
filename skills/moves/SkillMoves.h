// The 36 skill moves, by group letter, skill and motion stage. Each is its own state class, so that
// skill data name them and the state machine holds one of each.
#pragma once

#include "skills/moves/SkillMove.h"

#define SKILL_MOVE_CLASS(Name)      \
    class Name : public SkillMove { \
    public:                         \
        FSM_STATE_NAME(Name)        \
    }

SKILL_MOVE_CLASS(SkillA11);
SKILL_MOVE_CLASS(SkillA12);
SKILL_MOVE_CLASS(SkillA13);
SKILL_MOVE_CLASS(SkillA21);
SKILL_MOVE_CLASS(SkillA22);
SKILL_MOVE_CLASS(SkillA23);
SKILL_MOVE_CLASS(SkillA31);
SKILL_MOVE_CLASS(SkillA32);
SKILL_MOVE_CLASS(SkillA33);
SKILL_MOVE_CLASS(SkillA41);
SKILL_MOVE_CLASS(SkillA42);
SKILL_MOVE_CLASS(SkillA43);
SKILL_MOVE_CLASS(SkillB11);
SKILL_MOVE_CLASS(SkillB12);
SKILL_MOVE_CLASS(SkillB13);
SKILL_MOVE_CLASS(SkillB21);
SKILL_MOVE_CLASS(SkillB22);
SKILL_MOVE_CLASS(SkillB23);
SKILL_MOVE_CLASS(SkillB31);
SKILL_MOVE_CLASS(SkillB32);
SKILL_MOVE_CLASS(SkillB33);
SKILL_MOVE_CLASS(SkillB41);
SKILL_MOVE_CLASS(SkillB42);
SKILL_MOVE_CLASS(SkillB43);
SKILL_MOVE_CLASS(SkillC11);
SKILL_MOVE_CLASS(SkillC12);
SKILL_MOVE_CLASS(SkillC13);
SKILL_MOVE_CLASS(SkillC21);
SKILL_MOVE_CLASS(SkillC22);
SKILL_MOVE_CLASS(SkillC23);
SKILL_MOVE_CLASS(SkillC31);
SKILL_MOVE_CLASS(SkillC32);
SKILL_MOVE_CLASS(SkillC33);
SKILL_MOVE_CLASS(SkillC41);
SKILL_MOVE_CLASS(SkillC42);
SKILL_MOVE_CLASS(SkillC43);

#undef SKILL_MOVE_CLASS
