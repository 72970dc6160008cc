// The player's progress on one meridian line: the line's uid and the index of its last opened point.
#pragma once

#include "engine/base/Reflect.h"

class PlayerAcupoint {
public:
    int uid = 0;
    int unlockIndex = -1;  // -1: no point opened yet

    PlayerAcupoint() = default;
    PlayerAcupoint(int uid, int unlockIndex) : uid(uid), unlockIndex(unlockIndex) {}

    FIELDS(engine::NoBase, uid, unlockIndex)
};
