// The advert offers of the main screen (the double-attack and double-income boosts, skipping the story's
// cooldown): the pop-up that shows them and the game manager that counts each kind's adverts share it.
#pragma once

#include "engine/base/Enum.h"

NAMED_ENUM(MainAdType, int, DOUBLEATTACK = 0, DOUBLEBOUNS = 1, RESETSTORY = 2)
