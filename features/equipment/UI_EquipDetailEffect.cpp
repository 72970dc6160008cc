// The one display text of an equipment-style effect, shared by the equipment detail, the challenge
// results and the school's disciples: a label and a value joined by one ','.
#include <array>
#include <optional>
#include <string>

#include "combat/buffs/CBuffType.h"
#include "core/GameManager.h"
#include "core/text/TextFormat.h"
#include "engine/base/Log.h"
#include "engine/base/Number.h"
#include "features/equipment/UI_EquipDetail.h"
#include "skills/SkillGroup.h"

namespace {

using Effect = EquipmentData::EquipmentEffect;
using Type = EquipmentData::EffectType;

// Each text has its comma built in, since SetupEffect cuts the finished text there into label and
// value.
struct BuffTexts {
    const char* value;  // "{0}" is the strength added
    const char* round;  // "{0}" is the rounds added
};

// By buff kind; the kinds without an entry (the empty kinds 0 and 13) show nothing.
const BuffTexts* buffTexts(CBuffType kind) {
    // The order is that of the CBuffType numbers, starting from 1, so an entry moved here would
    // describe another buff.
    static const std::array<BuffTexts, 12> texts = {{
        {"少林拳的强化效果增加,{0}%", "少林拳的强化效果增加,{0}回合"},
        {"鸳鸯腿的暴击几率提高,{0}%", "鸳鸯腿的暴击伤害提高,{0}回合"},
        {"降龙十八掌的连击几率提高,{0}%", "降龙十八掌的连击几率提高,{0}回合"},
        {"八极拳的吸血效果提高,{0}%", "八极拳的吸血效果提高,{0}回合"},
        {"升龙霸的内伤伤害提高,{0}%", "升龙霸的内伤伤害提高,{0}回合"},
        {"梯云纵的破防效果持续时间增加,{0}%", "梯云纵的破防效果持续时间增加,{0}回合"},
        {"无影脚的嗜血效果提高,{0}%", "无影脚的嗜血效果提高,{0}回合"},
        {"凌波微步的衰弱效果提高,{0}%", "凌波微步的衰弱效果提高,{0}回合"},
        {"一阳指可以驱散对方身上的增益效果,", "一阳指可以驱散对方身上的增益效果,"},
        {"金钟罩的持续时间增加,{0}%", "金钟罩的持续时间增加,{0}回合"},
        {"九阳神功的回复效果提高,{0}%", "九阳神功的回复效果提高,{0}回合"},
        {"易筋经的蓄力效果延长,{0}%", "易筋经的蓄力效果延长,{0}回合"},
    }};
    // Kind 1 takes the first entry and kind 12 the last; any number outside 1 to 12 gives null,
    // which buffText reports.
    const int k = static_cast<int>(kind);
    return k >= 1 && k <= static_cast<int>(texts.size()) ? &texts[static_cast<size_t>(k - 1)] : nullptr;
}

// Gives the empty text so callers can return it directly; SetupEffect then leaves that row blank.
std::string cannotShow(const Effect& effect, const std::string& why) {
    engine::Log::warning("Equipment effect " + std::string(engine::enumName(effect.effectType)) +
                         " cannot be shown: " + why);
    return {};
}

// Null when the effect has fewer parameters, so each caller can report the gap instead of reading
// past the end.
const std::string* param(const Effect& effect, size_t i) {
    return i < effect.effectParams.size() ? &effect.effectParams[i] : nullptr;
}

// Parameter i as a real number, in single precision as the bonuses are summed.
std::optional<float> real(const Effect& effect, size_t i) {
    // An absent parameter and one that is no number both give nothing; callers report them alike.
    const std::string* text = param(effect, i);
    return text ? engine::parseFloat(*text) : std::nullopt;
}

// The skill a key such as "A,1" names, at its current star: its group letter and its place from 1.
std::optional<std::string> skillName(const std::string& key) {
    // The comma belongs to the key itself, which is a single parameter: "A,1" means group A, place
    // 1. A key without a comma names no skill.
    const size_t comma = key.find(',');
    if (comma == std::string::npos) return std::nullopt;
    const auto group = engine::enumParse<SkillGroupData::GroupType>(key.substr(0, comma));
    const auto place = engine::parseInt(key.substr(comma + 1));
    if (!group || !place || !GameManager::HasInstance()) return std::nullopt;
    const SkillGroup* progress = GameManager::Instance()->GetSkillGroup(*group);
    // Places count from 1 while rows count from 0, so place 1 reads row 0. "A,0" and a place
    // beyond the group's star list are refused before the row is fetched.
    if (!progress || *place < 1 || *place > static_cast<int>(progress->skillStarLevel.size()))
        return std::nullopt;
    const SkillGroup::Row* row = progress->GetSingleSkillData(*place - 1);
    if (!row || !row->skillData) return std::nullopt;
    return row->skillData->skillName;
}

// "{0}" filled with parameter i times 100.
std::string percentOf(const Effect& effect, const char* format, size_t i) {
    // Configured amounts are fractions: 0.25 puts 25 in place of "{0}", and the percent sign comes
    // from the format.
    const auto value = real(effect, i);
    if (!value) return cannotShow(effect, "parameter " + std::to_string(i) + " is no number");
    return TextFormat::Format(format, *value * 100.0f);
}

// Parameter 0 is the skill's key and parameter 1 the fraction. In the format "{0}" is the skill's
// name and "{1}" the percentage, so "A,1" with 0.5 reads as that skill's name followed by the
// label and 50%.
std::string skillText(const Effect& effect, const char* format) {
    const std::string* key = param(effect, 0);
    const auto name = key ? skillName(*key) : std::nullopt;
    if (!name) return cannotShow(effect, "no skill \"" + (key ? *key : std::string()) + "\"");
    const auto value = real(effect, 1);
    if (!value) return cannotShow(effect, "parameter 1 is no number");
    return TextFormat::Format(format, *name, *value * 100.0f);
}

std::string buffText(const Effect& effect) {
    const std::string* name = param(effect, 0);
    const auto kind = name ? engine::enumParse<CBuffType>(*name) : std::nullopt;
    const BuffTexts* texts = kind ? buffTexts(*kind) : nullptr;
    if (!texts) return cannotShow(effect, "no buff kind to show \"" + (name ? *name : std::string()) + "\"");
    // Handled before any amount is read: both texts of this kind are fixed, so parameter 1 need
    // not be a number. They end in a comma, which gives an empty value and a label in the middle
    // of the row.
    if (*kind == CBuffType::paidu)
        return effect.effectType == Type::EnhanceBuffValue ? texts->value : texts->round;
    // Rounds must be a whole number. The division is between integers, so 5 shows as 2 and 1 shows
    // as 0.
    if (effect.effectType == Type::EnhanceBuffRound) {
        const std::string* rounds = param(effect, 1);
        const auto value = rounds ? engine::parseInt(*rounds) : std::nullopt;
        if (!value) return cannotShow(effect, "parameter 1 is no whole number");
        // The rounds show halved, the fraction dropped.
        return TextFormat::Format(texts->round, *value / 2);
    }
    // Critical and combo chances are already percentage points.
    if (*kind == CBuffType::baoji || *kind == CBuffType::lianji) {
        // Shown as configured: 5 reads as 5%, where percentOf would make it 500%.
        const auto value = real(effect, 1);
        if (!value) return cannotShow(effect, "parameter 1 is no number");
        return TextFormat::Format(texts->value, *value);
    }
    // The other kinds hold a fraction, so 0.5 reads as 50%.
    return percentOf(effect, texts->value, 1);
}

}  // namespace

// Plain bonuses keep their amount in parameter 0. Skill and buff effects keep a key there and the
// amount in parameter 1, so they go through their own helpers.
std::string UI_EquipDetail::Effect2Str(const Effect& effect) {
    switch (effect.effectType) {
        case Type::AtkAddition:
            return percentOf(effect, "攻击力增加,{0}%", 0);
        case Type::HpAddition:
            return percentOf(effect, "生命值增加,{0}%", 0);
        case Type::EnhanceSkillAtk:
            return skillText(effect, "{0}攻击力增加,{1}%");
        case Type::EnhanceSkillHp:
            return skillText(effect, "{0}生命值增加,{1}%");
        case Type::EnhanceCriticalDmg:
            return percentOf(effect, "暴击伤害增加,{0}%", 0);
        case Type::HealAddtion:
            return percentOf(effect, "回复增加,{0}%", 0);
        case Type::MoneyAddtion:
            return percentOf(effect, "内力获取增加,{0}%", 0);
        case Type::DoubleAddtion:
            return percentOf(effect, "双倍攻击增加,{0}%", 0);
        case Type::EnhanceBuffValue:
        case Type::EnhanceBuffRound:
            return buffText(effect);
        default:
            // A type without a case is only noted at info level, unlike the warnings of
            // cannotShow, and its row stays blank as well.
            engine::Log::info("没有显示的属性: " + std::string(engine::enumName(effect.effectType)));
            return {};
    }
}
