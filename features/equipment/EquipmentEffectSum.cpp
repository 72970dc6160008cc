/*
 * Reads numbers out of equipment effects, whose parameters are texts, and adds them up. Value and
 * IntValue both go through matchingParam, which picks the text, and then parse it; Sum and IntSum
 * call them for each effect in a list. An effect that does not match is passed over silently,
 * while one that matches but holds no usable number is logged and adds nothing.
 */
#include "features/equipment/EquipmentEffectSum.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/base/Number.h"

namespace {

// The parameter text when the effect matches; logs a parameter the configuration forgot.
const std::string* matchingParam(const EquipmentData::EquipmentEffect& effect, EquipmentData::EffectType type,
                                 int param, std::optional<std::string_view> key) {
    if (effect.effectType != type) return nullptr;
    // The key is compared before the parameter count, so an effect meant for another key is
    // skipped without a warning. The comparison is exact: "A, 1" does not match "A,1".
    if (key && (effect.effectParams.empty() || effect.effectParams[0] != *key)) return nullptr;
    // The negative check comes first because the cast would turn -1 into a huge index. With a key,
    // parameter 0 is the key itself, so the numbers begin at 1.
    if (param < 0 || static_cast<size_t>(param) >= effect.effectParams.size()) {
        engine::Log::warning("Equipment effect " + std::string(engine::enumName(type)) + " lacks parameter " +
                             std::to_string(param) + "; it adds nothing");
        return nullptr;
    }
    // The pointer leads into the effect's own list and holds only as long as that list is
    // unchanged.
    return &effect.effectParams[param];
}

void warnNotNumber(EquipmentData::EffectType type, const std::string& text) {
    engine::Log::warning("Equipment effect " + std::string(engine::enumName(type)) + " has \"" + text +
                         "\" where a number belongs; it adds nothing");
}

}  // namespace

std::optional<float> EquipmentEffectSum::Value(const Effect& effect, Type type, int param,
                                               std::optional<std::string_view> key) {
    const std::string* text = matchingParam(effect, type, param, key);
    if (!text) return std::nullopt;
    const auto value = engine::parseFloat(*text);
    // A text that does not parse leaves the value empty, so callers see the same result as for an
    // effect that does not match.
    if (!value) warnNotNumber(type, *text);
    return value;
}

std::optional<int> EquipmentEffectSum::IntValue(const Effect& effect, Type type, int param,
                                                std::string_view key) {
    const std::string* text = matchingParam(effect, type, param, key);
    if (!text) return std::nullopt;
    const auto value = engine::parseInt(*text);
    if (!value) warnNotNumber(type, *text);
    return value;
}

float EquipmentEffectSum::Sum(const std::vector<Effect>& effects, float start, Type type, int param,
                              std::optional<std::string_view> key) {
    // The start value is part of the result: from 1, the texts "0.5", "x" and "0.25" give 1.75 and
    // one warning. An empty list returns the start.
    float total = start;
    for (const auto& effect : effects)
        if (const auto value = Value(effect, type, param, key)) total += *value;
    return total;
}

int EquipmentEffectSum::IntSum(const std::vector<Effect>& effects, int start, Type type, int param,
                               std::string_view key) {
    int total = start;
    for (const auto& effect : effects)
        if (const auto value = IntValue(effect, type, param, key)) total += *value;
    return total;
}

// Unlike Value, this needs no number behind the key and logs nothing.
bool EquipmentEffectSum::Names(const Effect& effect, Type type, std::string_view key) {
    return effect.effectType == type && !effect.effectParams.empty() && effect.effectParams[0] == key;
}

std::string EquipmentEffectSum::SkillKey(SkillGroupData::GroupType groupType, int groupIndex) {
    // Index 0 in group A gives "A,1", the form compared with an effect's first parameter.
    return std::string(engine::enumName(groupType)) + "," + std::to_string(groupIndex + 1);
}
