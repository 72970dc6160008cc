// The daily free equipment of the treasure shop, one entry per free piece ("Config/Treasure/Treasure_Free").
#pragma once

#include <string>
#include <vector>

#include "features/equipment/EquipmentData.h"
#include "features/equipment/QualityLevel.h"

class FreeTreasureData {
public:
    class TreasureInfo {
    public:
        ::QualityLevel QualityLevel = ::QualityLevel::White;
        bool mustInType = false;  // the piece is of EquipmentType, else of a random type
        EquipmentData::EquipmentTpye EquipmentType = EquipmentData::EquipmentTpye::Weapon;
        bool mustInEquipment = false;  // the piece is exactly equipIdentity
        std::string equipIdentity;
        FIELDS(engine::NoBase, QualityLevel, mustInType, EquipmentType, mustInEquipment, equipIdentity)
    };

    std::vector<TreasureInfo> TreasureInfos;
    FIELDS(engine::NoBase, TreasureInfos)
};
