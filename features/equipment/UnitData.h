// An equipment set: bonuses that hold from a number of worn pieces of the set on.
#pragma once

#include <string>
#include <vector>

#include "features/equipment/EquipmentData.h"

class UnitData {
public:
    class UnitEffect {
    public:
        int activeCount = 0;
        EquipmentData::EquipmentEffect unitEffect;
        FIELDS(engine::NoBase, activeCount, unitEffect)
    };

    std::string identity;
    std::vector<UnitEffect> unitEffects;
    FIELDS(engine::NoBase, identity, unitEffects)
};
