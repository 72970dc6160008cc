// One equipment piece in all its qualities.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Reflect.h"
#include "features/equipment/QualityLevel.h"

class EquipmentData {
public:
    NAMED_ENUM_NESTED(EquipmentTpye, int, Weapon = 0, Armor = 1, Shoe = 2, Item = 3)

    NAMED_ENUM_NESTED(EffectType, int, Invalid = 0, AtkAddition = 1, HpAddition = 2, EnhanceSkillAtk = 3,
                      EnhanceSkillHp = 4, EnhanceCriticalDmg = 5, HealAddtion = 6, MoneyAddtion = 7,
                      DoubleAddtion = 8, EnhanceBuffValue = 9, EnhanceBuffRound = 10)

    // One bonus; its parameters are texts parsed by whoever sums the bonuses.
    class EquipmentEffect {
    public:
        EffectType effectType = EffectType::Invalid;
        std::vector<std::string> effectParams;
        FIELDS(engine::NoBase, effectType, effectParams)
    };

    // The piece at one quality.
    class QualitySetup {
    public:
        std::string equipmentName;
        std::string icon;  // sprite path
        QualityLevel qualityLevel = QualityLevel::White;
        int needMat = 0;    // equipment material to upgrade a piece to this quality
        int recyleMat = 0;  // equipment material returned when the piece is recycled
        std::vector<EquipmentEffect> equipmentEffects;
        std::string unitIdentity;  // the equipment set; empty for none
        FIELDS(engine::NoBase, equipmentName, icon, qualityLevel, needMat, recyleMat, equipmentEffects,
               unitIdentity)
    };

    std::string Identity;  // an identity containing "test" is never drawn as free equipment
    EquipmentTpye equipmentTpye = EquipmentTpye::Weapon;
    std::vector<QualitySetup> qualitySetups;
    FIELDS(engine::NoBase, Identity, equipmentTpye, qualitySetups)

    // Indexes the setups by quality; a repeated quality is logged and the first one stays.
    void Init();
    // The setup of that quality, or nothing.
    const QualitySetup* FindQualityByLevel(QualityLevel level) const;

private:
    std::map<QualityLevel, size_t> qualitySetupDic;  // index into qualitySetups
};
