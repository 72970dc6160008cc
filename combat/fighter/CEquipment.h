// The hero's worn equipment: at most one piece per equipment type, the set bonuses the worn pieces
// activate, and every equipment bonus the fight and the economy read. Every change rewrites the worn
// list of the addition record and saves.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "combat/buffs/CBuffType.h"
#include "engine/scene/Component.h"
#include "features/equipment/PlayerEquipment.h"
#include "features/equipment/UnitData.h"

class CEquipment : public engine::Component {
public:
    using EquipmentTpye = EquipmentData::EquipmentTpye;

    // The worn pieces, at most one per type.
    std::map<EquipmentTpye, PlayerEquipment> CEquipments;
    // The active set bonuses and the worn pieces per set, both in the order the sets were first counted.
    std::vector<std::pair<std::string, std::vector<UnitData::UnitEffect>>> unitEffects;
    std::vector<std::pair<std::string, int>> unitCount;

    // Told after every change of the worn pieces, once the sets are recounted (the hero's status
    // recomputes its equipment totals from it).
    std::function<void(CEquipment&)> onChangeEquipment;

    // Wears the pieces of a saved worn list ("Null" entries skipped). An entry that does not read, is
    // not configured or finds its type already worn is moved unchanged to the bag list, so the save
    // keeps it.
    void InitCEquipment(const std::vector<std::string>& saved);
    // False, and nothing changes, when the piece's type is already worn or the piece is not configured.
    bool GainEquipment(const PlayerEquipment& piece);
    // Takes off whatever is worn in the piece's type; nothing when that type is not worn.
    void LoseEquipment(const PlayerEquipment& piece);
    const PlayerEquipment* GetPlayerEquipment(EquipmentTpye type) const;
    void CheckUnit();
    void SaveCurEquipment();

    float GetTotalAtkAddtion() const;
    float GetTotalHpAddtion() const;
    float GetGroupSkillAtkEnhance(SkillGroupData::GroupType groupType, int groupIndex) const;
    float GetGroupSkillHpEnhance(SkillGroupData::GroupType groupType, int groupIndex) const;
    float GetCriticalDmgEnhance() const;
    float GetHealAddtion() const;
    float GetMoneyAddtion() const;
    float GetDoubleAddtion() const;
    float GetBuffValueEnhance(CBuffType buffType) const;
    int GetBuffRoundEnhance(CBuffType buffType) const;
    // Whether a worn piece or an active set bonus strengthens the poison-expelling buff.
    bool GetQiangQuSan() const;

private:
    // start, plus each worn piece's own sum, plus each matching active set bonus, in single precision.
    float total(float start, const std::function<float(const PlayerEquipment&)>& piece,
                EquipmentData::EffectType type, int param,
                std::optional<std::string_view> key = std::nullopt) const;
    // Keeps a worn entry that cannot be worn in the bag list, unchanged.
    static void keepInBag(const std::string& saved);
    void changed();
};
