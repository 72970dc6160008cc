/*
 * Turns a save text into an equipment piece and back, and answers what the piece adds at its
 * current quality. FromSaveString splits the text, reads the quality and builds the piece, whose
 * constructor looks the identity up in the configuration. The bonus getters go through
 * qualitySetup, so a piece without a setup gives 0 or false instead of failing. Changing
 * qualityLevel or isLock alters this object only; its new GetSaveString still has to be stored by
 * the caller.
 */
#include "features/equipment/PlayerEquipment.h"

#include <algorithm>
#include <vector>

#include "core/config/GameConfigMgr.h"
#include "core/fx/AssetsManager.h"
#include "engine/base/Number.h"
#include "features/equipment/EquipmentEffectSum.h"

namespace {

using Type = EquipmentData::EffectType;

// A quality field: the member name in exact case, or the member's number in plain digits.
std::optional<QualityLevel> parseQuality(std::string_view text) {
    // "Blue" is taken here by name. "2" goes on to the digit check and gives Blue as well, while
    // "7" is above Gold and "-1" fails on its sign, so both give nothing.
    if (const auto named = engine::enumParse<QualityLevel>(text)) return named;
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const auto number = engine::parseInt(text);
    if (!number || *number < 0 || *number > static_cast<int>(QualityLevel::Gold)) return std::nullopt;
    return static_cast<QualityLevel>(*number);
}

// Empty fields are kept: "a,,1" gives three fields, and an empty text gives one empty field, which
// FromSaveString then refuses as too few. The views point into the caller's text and must not
// outlive it.
std::vector<std::string_view> splitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        fields.push_back(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

// The quality's number is the place in the list, so the list must follow the enum's order from
// White at 0. A list too short for the quality gives no sprite.
std::shared_ptr<const engine::Sprite> spriteAt(const std::vector<AssetsManager::SpritePtr>& list,
                                               QualityLevel q) {
    const auto index = static_cast<size_t>(q);
    return index < list.size() ? list[index] : nullptr;
}

}  // namespace

PlayerEquipment::PlayerEquipment(std::string_view identity, QualityLevel quality)
    : qualityLevel(quality),
      equipmentData(GameConfigMgr::Instance()->FindEquipmentData(identity)),
      identity_(identity) {}

// "a,Blue,1" gives a locked Blue piece, "a,Blue" an unlocked one. Only an exact "1" locks. An
// identity the configuration lacks still gives a piece, so callers must ask isConfigured before
// they wear it.
std::optional<PlayerEquipment> PlayerEquipment::FromSaveString(std::string_view text) {
    const auto fields = splitFields(text);
    if (fields.size() < 2) return std::nullopt;
    const auto quality = parseQuality(fields[1]);
    if (!quality) return std::nullopt;
    PlayerEquipment piece(fields[0], *quality);
    piece.isLock = fields.size() > 2 && fields[2] == "1";
    return piece;
}

const EquipmentData::QualitySetup* PlayerEquipment::qualitySetup() const {
    return equipmentData ? equipmentData->FindQualityByLevel(qualityLevel) : nullptr;
}

// The quality is written by name whichever way it was read: "a,2" comes back as "a,Blue,0".
std::string PlayerEquipment::GetSaveString() const {
    const std::string& id = equipmentData ? equipmentData->Identity : identity_;
    return id + "," + std::string(engine::enumName(qualityLevel)) + "," + (isLock ? "1" : "0");
}

std::shared_ptr<const engine::Sprite> PlayerEquipment::getQualitySprite() const {
    const AssetsManager* assets = AssetsManager::Ins().get();
    return assets ? spriteAt(assets->List_Equip_QualityLevel, qualityLevel) : nullptr;
}

std::shared_ptr<const engine::Sprite> PlayerEquipment::getQualityBgSprite() const {
    const AssetsManager* assets = AssetsManager::Ins().get();
    return assets ? spriteAt(assets->List_Skill_QualityLevel, qualityLevel) : nullptr;
}

// `param` is the place of the amount among an effect's parameters: 0 for plain bonuses, 1 where
// parameter 0 holds the key of a skill or buff.
float PlayerEquipment::sum(Type type, int param, std::optional<std::string_view> key) const {
    const auto* setup = qualitySetup();
    return setup ? EquipmentEffectSum::Sum(setup->equipmentEffects, 0, type, param, key) : 0;
}

float PlayerEquipment::GetAtkAddtion() const {
    return sum(Type::AtkAddition, 0);
}
float PlayerEquipment::GetHpAddtion() const {
    return sum(Type::HpAddition, 0);
}

float PlayerEquipment::GetGroupSkillAtkEnhance(SkillGroupData::GroupType groupType, int groupIndex) const {
    return sum(Type::EnhanceSkillAtk, 1, EquipmentEffectSum::SkillKey(groupType, groupIndex));
}

float PlayerEquipment::GetGroupSkillHpEnhance(SkillGroupData::GroupType groupType, int groupIndex) const {
    return sum(Type::EnhanceSkillHp, 1, EquipmentEffectSum::SkillKey(groupType, groupIndex));
}

float PlayerEquipment::GetCriticalDmgEnhance() const {
    return sum(Type::EnhanceCriticalDmg, 0);
}
float PlayerEquipment::GetHealAddtion() const {
    return sum(Type::HealAddtion, 0);
}
float PlayerEquipment::GetMoneyAddtion() const {
    return sum(Type::MoneyAddtion, 0);
}
float PlayerEquipment::GetDoubleAddtion() const {
    return sum(Type::DoubleAddtion, 0);
}

float PlayerEquipment::GetBuffValueEnhance(CBuffType buffType) const {
    return sum(Type::EnhanceBuffValue, 1, engine::enumName(buffType));
}

int PlayerEquipment::GetBuffRoundEnhance(CBuffType buffType) const {
    const auto* setup = qualitySetup();
    return setup ? EquipmentEffectSum::IntSum(setup->equipmentEffects, 0, Type::EnhanceBuffRound, 1,
                                              engine::enumName(buffType))
                 : 0;
}

// Adds up no amount: a single EnhanceBuffValue effect that names paidu is enough. EnhanceBuffRound
// effects do not count here.
bool PlayerEquipment::GetQaingQuSan() const {
    const auto* setup = qualitySetup();
    if (!setup) return false;
    const auto paidu = engine::enumName(CBuffType::paidu);
    return std::any_of(
        setup->equipmentEffects.begin(), setup->equipmentEffects.end(),
        [&](const auto& effect) { return EquipmentEffectSum::Names(effect, Type::EnhanceBuffValue, paidu); });
}
