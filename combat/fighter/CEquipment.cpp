/*
 * Keeps the worn pieces in a map with one slot per type and derives the active set bonuses from
 * it. Wearing or removing a piece goes through changed(), which recounts the sets, tells the
 * listener and saves. The getters cache nothing: each call walks the worn pieces and then the
 * active set effects. Restoring a saved list uses the same path and diverts whatever cannot be
 * worn to the bag list.
 */
#include "combat/fighter/CEquipment.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/config/GameConfigMgr.h"
#include "core/save/AdditionSaveData.h"
#include "engine/base/Log.h"
#include "engine/scene/Registry.h"
#include "features/equipment/EquipmentEffectSum.h"

REGISTER_COMPONENT(CEquipment)

namespace {

using Type = EquipmentData::EffectType;

// Null when there is no game manager; callers then skip the saving and the equipment still works
// in memory.
GameManager::AdditionSaveData* additionRecord() {
    return GameManager::HasInstance() ? GameManager::Instance()->GetAdditionData() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Worn pieces

void CEquipment::keepInBag(const std::string& saved) {
    // Appends the raw text without saving; InitCEquipment saves once its loop is done.
    if (auto* record = additionRecord()) record->shortageEquipments.push_back(saved);
}

void CEquipment::InitCEquipment(const std::vector<std::string>& saved) {
    // Every piece worn rewrites the saved list, so the loop runs over a copy.
    const std::vector<std::string> entries = saved;
    // Remembered because a refused entry triggers no save by itself. If it came last, or no entry
    // could be worn, the moved pieces would otherwise not be written.
    bool movedToBag = false;
    for (const auto& entry : entries) {
        if (entry == "Null") continue;
        const auto piece = PlayerEquipment::FromSaveString(entry);
        if (!piece || !piece->isConfigured()) {
            engine::Log::warning("CEquipment Warning:\r\nThe worn piece <" + entry + "> " +
                                 (piece ? "has no configuration at its quality" : "does not read") +
                                 ", it is kept in the bag");
            keepInBag(entry);
            movedToBag = true;
            continue;
        }
        // The configuration was tested above, so a refusal here means the type is taken: of two
        // saved pieces of one type, the first in the list is worn and the second goes to the bag.
        if (GainEquipment(*piece)) continue;
        keepInBag(entry);
        movedToBag = true;
    }
    // The worn list must no longer hold what went to the bag.
    if (movedToBag) SaveCurEquipment();
}

bool CEquipment::GainEquipment(const PlayerEquipment& piece) {
    // Tested before equipmentData is followed below for the type.
    if (!piece.isConfigured()) {
        engine::Log::warning("CEquipment Warning:\r\nThe piece <" + piece.GetSaveString() +
                             "> has no configuration at its quality and cannot be worn");
        return false;
    }
    const EquipmentTpye type = piece.equipmentData->equipmentTpye;
    // There is no swap: a caller replacing a piece has to call LoseEquipment for that type first.
    if (const auto worn = CEquipments.find(type); worn != CEquipments.end()) {
        const auto* setup = worn->second.qualitySetup();
        engine::Log::warning("CEquipment Warning:\r\nAlreadly Has Same Type Equipment ,type is <" +
                             std::string(engine::enumName(type)) + ">,equipement name is <" +
                             (setup ? setup->equipmentName : std::string()) + ">");
        return false;
    }
    CEquipments.emplace(type, piece);
    changed();
    return true;
}

void CEquipment::LoseEquipment(const PlayerEquipment& piece) {
    if (!piece.equipmentData) return;
    // Matches by type alone, so the piece passed need not be the one worn. When nothing was worn
    // there, the listener is not called and nothing is saved.
    if (CEquipments.erase(piece.equipmentData->equipmentTpye) == 0) return;
    changed();
}

// The pointer leads into the map and stays valid while that type remains worn; wearing or removing
// other types does not disturb it.
const PlayerEquipment* CEquipment::GetPlayerEquipment(EquipmentTpye type) const {
    const auto it = CEquipments.find(type);
    return it == CEquipments.end() ? nullptr : &it->second;
}

// The order matters: a listener reading the totals before the recount would still get the set
// bonuses of the previous outfit.
void CEquipment::changed() {
    CheckUnit();
    if (onChangeEquipment) onChangeEquipment(*this);
    SaveCurEquipment();
}

void CEquipment::SaveCurEquipment() {
    GameManager::AdditionSaveData* record = additionRecord();
    if (!record) return;
    // Rebuilt from the map in type order, so "Null" entries and pieces that went to the bag
    // disappear from the list.
    record->usedEquipments.clear();
    for (const auto& [type, piece] : CEquipments) record->usedEquipments.push_back(piece.ToSaveString());
    GameManager::Instance()->Save();
}

// ---------------------------------------------------------------------------------------------
// Sets

void CEquipment::CheckUnit() {
    // Both lists are rebuilt from nothing, so the bonuses of a removed piece cannot linger.
    unitEffects.clear();
    unitCount.clear();
    for (const auto& [type, piece] : CEquipments) {
        const auto* setup = piece.qualitySetup();
        // Pieces without a configuration or without a set count towards no set.
        if (!setup || setup->unitIdentity.empty()) continue;
        auto counted = std::find_if(unitCount.begin(), unitCount.end(),
                                    [&](const auto& entry) { return entry.first == setup->unitIdentity; });
        if (counted == unitCount.end())
            unitCount.emplace_back(setup->unitIdentity, 1);
        else
            ++counted->second;
    }
    for (const auto& [identity, count] : unitCount) {
        const auto unit = GameConfigMgr::Instance()->FindUnitsData(identity);
        if (!unit) {
            engine::Log::warning("CEquipment Warning:\r\nNo equipment set <" + identity +
                                 ">, its bonuses are skipped");
            continue;
        }
        std::vector<UnitData::UnitEffect> active;
        // Each threshold reached stays active beside the higher ones: with 4 pieces worn and
        // thresholds of 2, 4 and 6, the effects for 2 and 4 both apply.
        for (const auto& effect : unit->unitEffects)
            if (effect.activeCount <= count) active.push_back(effect);
        // A set below its first threshold gets no entry here but keeps its count in unitCount.
        if (!active.empty()) unitEffects.emplace_back(unit->identity, std::move(active));
    }
}

// ---------------------------------------------------------------------------------------------
// Bonus getters

float CEquipment::total(float start, const std::function<float(const PlayerEquipment&)>& piece, Type type,
                        int param, std::optional<std::string_view> key) const {
    // Bonuses add up and do not compound: from a start of 1, pieces giving 0.25 and 0.5 and a set
    // effect of 0.25 make 2.0. A start of 1 thus yields a ready multiplier, a start of 0 the bare
    // bonus.
    float sum = start;
    for (const auto& [slot, worn] : CEquipments) sum += piece(worn);
    for (const auto& [identity, effects] : unitEffects)
        for (const auto& effect : effects)
            if (const auto value = EquipmentEffectSum::Value(effect.unitEffect, type, param, key))
                sum += *value;
    return sum;
}

float CEquipment::GetTotalAtkAddtion() const {
    return total(1, &PlayerEquipment::GetAtkAddtion, Type::AtkAddition, 0);
}

float CEquipment::GetTotalHpAddtion() const {
    return total(1, &PlayerEquipment::GetHpAddtion, Type::HpAddition, 0);
}

// Keyed lookups pass 1 together with the key, here the skill group's; the unkeyed ones pass 0 and
// no key.
float CEquipment::GetGroupSkillAtkEnhance(SkillGroupData::GroupType groupType, int groupIndex) const {
    return total(
        1, [&](const PlayerEquipment& p) { return p.GetGroupSkillAtkEnhance(groupType, groupIndex); },
        Type::EnhanceSkillAtk, 1, EquipmentEffectSum::SkillKey(groupType, groupIndex));
}

float CEquipment::GetGroupSkillHpEnhance(SkillGroupData::GroupType groupType, int groupIndex) const {
    return total(
        1, [&](const PlayerEquipment& p) { return p.GetGroupSkillHpEnhance(groupType, groupIndex); },
        Type::EnhanceSkillHp, 1, EquipmentEffectSum::SkillKey(groupType, groupIndex));
}

float CEquipment::GetCriticalDmgEnhance() const {
    return total(0, &PlayerEquipment::GetCriticalDmgEnhance, Type::EnhanceCriticalDmg, 0);
}

// Starts at 1, unlike the money and double bonuses below, so without any bonus it returns 1 and
// not 0.
float CEquipment::GetHealAddtion() const {
    return total(1, &PlayerEquipment::GetHealAddtion, Type::HealAddtion, 0);
}

float CEquipment::GetMoneyAddtion() const {
    return total(0, &PlayerEquipment::GetMoneyAddtion, Type::MoneyAddtion, 0);
}

// A bare amount that CStatus::doubleMultiRate adds to its own rate.
float CEquipment::GetDoubleAddtion() const {
    return total(0, &PlayerEquipment::GetDoubleAddtion, Type::DoubleAddtion, 0);
}

float CEquipment::GetBuffValueEnhance(CBuffType buffType) const {
    return total(
        0, [&](const PlayerEquipment& p) { return p.GetBuffValueEnhance(buffType); }, Type::EnhanceBuffValue,
        1, engine::enumName(buffType));
}

// Sums whole rounds in int, apart from total(), which works in float. The result lengthens the
// window of a round-based UsedBuff.
int CEquipment::GetBuffRoundEnhance(CBuffType buffType) const {
    int sum = 0;
    for (const auto& [slot, worn] : CEquipments) sum += worn.GetBuffRoundEnhance(buffType);
    for (const auto& [identity, effects] : unitEffects)
        for (const auto& effect : effects)
            if (const auto value = EquipmentEffectSum::IntValue(effect.unitEffect, Type::EnhanceBuffRound, 1,
                                                                engine::enumName(buffType)))
                sum += *value;
    return sum;
}

// Stops at the first hit. For sets it is enough that an active effect names paidu as the buff it
// enhances; the amount is not looked at.
bool CEquipment::GetQiangQuSan() const {
    for (const auto& [slot, worn] : CEquipments)
        if (worn.GetQaingQuSan()) return true;
    const auto paidu = engine::enumName(CBuffType::paidu);
    for (const auto& [identity, effects] : unitEffects)
        for (const auto& effect : effects)
            if (EquipmentEffectSum::Names(effect.unitEffect, Type::EnhanceBuffValue, paidu)) return true;
    return false;
}
