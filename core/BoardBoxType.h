// The reward boxes a storage slot holds: the board shows them and the game manager gives them.
#pragma once

#include "engine/base/Enum.h"

NAMED_ENUM(BoardBoxType, int, SmallBox = 0, BigBox = 1)
