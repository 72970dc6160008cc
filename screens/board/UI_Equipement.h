// The main screen's equip row. What stands here is what the fight reads: the number of unlocked slots
// as of the row's last build.
#pragma once

#include "engine/scene/Component.h"

class UI_Equipement : public engine::Component {
public:
    // Every slot is open until the row is built.
    int SlotCount = 5;
};
