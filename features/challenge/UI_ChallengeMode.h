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
    // The strength of the challenge's enemies: their attack and health grow by 1.5 raised to it.
    float attackPower = 0;
    FIELDS_NONE(UIBase)

    // Marks the slot whose skill the hero plays now.
    void SetCurrentUseEquip(int slot);
    // The challenge's result: the win or lose panel after a moment.
    void showResult(bool win);
};
