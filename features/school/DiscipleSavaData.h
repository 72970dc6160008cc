// A disciple of the school as saved: level, experience and state (0 not recruited, 1 idle, 2 on a mission).
#pragma once

#include "engine/base/Reflect.h"

class DiscipleSavaData {
public:
    int level = 0;
    int exp = 0;
    int state = 0;

    FIELDS(engine::NoBase, level, exp, state)
};
