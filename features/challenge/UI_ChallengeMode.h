// The challenge mode's fight panel. While it is the top panel the fight is uncovered, as under the main
// screen.
#pragma once

#include <array>

#include "core/ui/UIBase.h"

class UI_ChallengeMode : public UIBase {
public:
    // Per challenge equip slot, the group skill of the tile last equipped there.
    std::array<int, 5> skillIndexForGroup{};
    FIELDS_NONE(UIBase)
};
