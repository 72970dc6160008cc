// The challenge mode's fight panel. While it is the top panel the fight is uncovered, as under the main
// screen.
#pragma once

#include <array>

#include "core/ui/UIBase.h"
#include "engine/scene/Ref.h"
#include "features/challenge/UI_ChallengeEquipment.h"

class UI_ChallengeMode : public UIBase {
public:
    // Per challenge equip slot, the group skill of the tile last equipped there.
    std::array<int, 5> skillIndexForGroup{};
    // The challenge equip row.
    engine::Ref<UI_ChallengeEquipment> ui_Equipement;
    FIELDS_NONE(UIBase)
};
