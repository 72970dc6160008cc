// The main screen's advert offers: double attack, double money and a reset of the story cooldown.
#pragma once

#include "core/ui/UIBase.h"
#include "engine/base/Enum.h"

class UI_AdPop : public UIBase {
public:
    NAMED_ENUM_NESTED(ADType, int, DOUBLEATTACK = 0, DOUBLEBOUNS = 1, RESETSTORY = 2)

    // Opens the pop-up through the panel manager and fills it for the kind; a pop-up that cannot be
    // loaded is logged by the panel manager.
    static void Open(ADType type);
};
