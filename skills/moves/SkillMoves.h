// The 36 skill moves, by group letter, skill and motion stage. Each is its own state class, so that
// skill data name them and the state machine holds one of each.
#pragma once

#include <span>
#include <string_view>

#include "skills/moves/SkillA11.h"
#include "skills/moves/SkillA12.h"
#include "skills/moves/SkillA13.h"
#include "skills/moves/SkillA21.h"
#include "skills/moves/SkillA22.h"
#include "skills/moves/SkillA23.h"
#include "skills/moves/SkillA31.h"
#include "skills/moves/SkillA32.h"
#include "skills/moves/SkillA33.h"
#include "skills/moves/SkillA41.h"
#include "skills/moves/SkillA42.h"
#include "skills/moves/SkillA43.h"
#include "skills/moves/SkillB11.h"
#include "skills/moves/SkillB12.h"
#include "skills/moves/SkillB13.h"
#include "skills/moves/SkillB21.h"
#include "skills/moves/SkillB22.h"
#include "skills/moves/SkillB23.h"
#include "skills/moves/SkillB31.h"
#include "skills/moves/SkillB32.h"
#include "skills/moves/SkillB33.h"
#include "skills/moves/SkillB41.h"
#include "skills/moves/SkillB42.h"
#include "skills/moves/SkillB43.h"
#include "skills/moves/SkillC11.h"
#include "skills/moves/SkillC12.h"
#include "skills/moves/SkillC13.h"
#include "skills/moves/SkillC21.h"
#include "skills/moves/SkillC22.h"
#include "skills/moves/SkillC23.h"
#include "skills/moves/SkillC31.h"
#include "skills/moves/SkillC32.h"
#include "skills/moves/SkillC33.h"
#include "skills/moves/SkillC41.h"
#include "skills/moves/SkillC42.h"
#include "skills/moves/SkillC43.h"

class SkillMoves {
public:
    class Entry {
    public:
        std::string_view name;
        const SkillMoveData& (*data)();
    };
    // Every move with its data, in the order the state machine registers them.
    static std::span<const Entry> All();
    // The data of the move of that class name, or null.
    static const SkillMoveData* Find(std::string_view name);
};
