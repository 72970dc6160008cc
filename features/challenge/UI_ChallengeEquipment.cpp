#include "features/challenge/UI_ChallengeEquipment.h"

#include "screens/board/BoardSlots.h"

std::map<int, EquipGroup> UI_ChallengeEquipment::GetEquipGroup() const {
    return BoardSlots::EquipGroupsOf(equipSkills);
}
