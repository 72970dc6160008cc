/*
 * Turns buff kinds into what the player sees: floating names, icons, effects and filled-in
 * description texts. The functions keep no state of their own; the one lasting object, the glow,
 * is held in the fighter's EffectC4. The text and icon functions write to the trace before they
 * ask for the battle view, so a fight without a view still records them. Adding and removing an
 * icon share one rule for its side, which keeps the two in step.
 */
#include "combat/buffs/BuffHelper.h"

#include <array>

#include "combat/battle/BattleLookups.h"
#include "combat/fighter/CControler.h"
#include "combat/trace/CombatTrace.h"
#include "core/Utils.h"
#include "core/config/GameConfig.h"
#include "core/config/GameConfigMgr.h"
#include "core/text/ExtensionLan.h"
#include "core/text/TextFormat.h"
#include "engine/resources/Resources.h"

namespace {

// Indexed by the numeric value of CBuffType, so the order must follow the enum. The 13 entries
// cover 0 to 12; qiangqusan (13) has no entry and gets an empty name.
constexpr std::array<std::string_view, 13> buffNameList = {
    "Invaild", "强化", "暴击", "连击", "吸血", "内伤", "破防", "嗜血", "衰弱", "驱散", "铁壁", "回复", "蓄力",
};

std::string_view nameOf(const CControler* fighter) {
    return fighter ? std::string_view(fighter->gameObject().name()) : std::string_view("-");
}

bool isDebuff(CBuffType type) {
    return type == CBuffType::du || type == CBuffType::pofang || type == CBuffType::shuairuo;
}

// Whose area shows the icon: the hero's area ("player") or the enemy's ("enemy").
std::string_view iconArea(CBuffType type, const CControler& owner) {
    // A debuff flips the side. The hero's qianghua gives true != false, the player area; the
    // hero's du gives true != true, the enemy area; an enemy's du gives false != true, the player
    // area.
    const bool heroSide = owner.isPlayer() != isDebuff(type);
    return heroSide ? "player" : "enemy";
}

engine::Color colourAt(const std::vector<engine::Color>& colours, int index) {
    // A configuration with fewer colours than needed gives white instead of a read past the end.
    return index >= 0 && static_cast<size_t>(index) < colours.size() ? colours[static_cast<size_t>(index)]
                                                                     : engine::Color::white();
}

// int(p1) / 2 with the truncation toward zero of both steps.
int rounds(float p1) {
    // For example 5.8 becomes 5 and then 2.
    return Utils::TruncToInt(p1) / 2;
}

}  // namespace

std::string BuffHelper::GetBuffName(CBuffType buffType) {
    const auto index = static_cast<std::size_t>(buffType);
    // A negative kind turns into a huge unsigned index, so this one comparison rejects it as well.
    if (index >= buffNameList.size()) return {};
    return ExtensionLan::Lan(buffNameList[index]);
}

void BuffHelper::ShowBuffText(std::string_view text, CBuffType buffType, CControler* cControler) {
    if (!cControler) return;
    // Colours: entry (kind - 1) / 4 of the configuration's buff colours.
    const int colour = (static_cast<int>(buffType) - 1) / 4;
    // Kinds 1 to 4 use colour 0, 5 to 8 colour 1, 9 to 12 colour 2 and 13 colour 3. Invaild gives
    // -1 / 4, which truncates to 0.
    CombatTrace::Add(CombatTrace::Kind::Effect, nameOf(cControler), "BuffText", text, colour);
    BattleView* view = battle::view();
    const auto config = GameConfigMgr::Instance()->gameConfig();
    if (!view || !config) return;
    view->ShowFloatText(std::string(text), cControler, colourAt(config->BuffTextColors, colour),
                        colourAt(config->BuffOutlineColors, colour), config->FloatEffectFontSize, false,
                        0.7f);
}

void BuffHelper::ShowBuffText(CBuffType buffType, int filter, CControler* cControler) {
    // The filter is a set of kinds: 40 has bits 3 and 5, so it lets lianji and du through and
    // drops qianghua.
    if (Utils::ContainBuffType(buffType, filter)) ShowBuffText(GetBuffName(buffType), buffType, cControler);
}

void BuffHelper::ShowHealEffect(CControler* cControler) {
    if (cControler) cControler->SelfEffect("HealOnce,2,0.5,0", false, 1, true);
}

void BuffHelper::ShowPaiDuEffect(CControler* cControler) {
    if (cControler) cControler->SelfEffect("effect_C1,2,-0.5,0", false, 1, true);
}

void BuffHelper::ShowXuliEffect(CControler* cControler) {
    if (!cControler) return;
    // The glow is created on the first show and reused afterwards, since hiding only deactivates
    // it. If it cannot be created, EffectC4 stays empty and the next call tries again.
    if (!cControler->EffectC4) {
        engine::SceneObject* parent =
            cControler->rootBone ? cControler->rootBone.get() : &cControler->gameObject();
        if (engine::SceneObject* glow = engine::Resources::instantiate("Prefabs/Effect/effect_C4", parent)) {
            // The shift is relative, so it belongs to the creation only; repeated on each show it
            // would lift the glow by another 0.2 every time.
            glow->transform().translate({0, 0.2f, 0});
            cControler->EffectC4 = glow;
        }
    }
    if (engine::SceneObject* glow = cControler->EffectC4.get()) glow->setActive(true);
    CombatTrace::Add(CombatTrace::Kind::Effect, nameOf(cControler), "XuliEffect", "show");
}

void BuffHelper::HideXuliEffect(CControler* cControler) {
    if (!cControler) return;
    engine::SceneObject* glow = cControler->EffectC4.get();
    // Without a glow nothing is traced either, so a "hide" entry means that there was an object to
    // hide.
    if (!glow) return;
    glow->setActive(false);
    CombatTrace::Add(CombatTrace::Kind::Effect, nameOf(cControler), "XuliEffect", "hide");
}

void BuffHelper::AddBuffIcon(CBuffType buffType, CControler* cControler) {
    if (!cControler) return;
    const std::string_view side = iconArea(buffType, *cControler);
    CombatTrace::Add(CombatTrace::Kind::Effect, nameOf(cControler), "BuffIcon",
                     std::string(side) + "+" + std::string(engine::enumName(buffType)));
    if (BattleView* view = battle::view()) view->AddBuffIcon(side == "player", buffType);
}

void BuffHelper::RemoveBuffIcon(CBuffType buffType, CControler* cControler) {
    if (!cControler) return;
    // The side has to come from the same rule as in AddBuffIcon, or the icon would be looked for
    // in the wrong area.
    const std::string_view side = iconArea(buffType, *cControler);
    CombatTrace::Add(CombatTrace::Kind::Effect, nameOf(cControler), "BuffIcon",
                     std::string(side) + "-" + std::string(engine::enumName(buffType)));
    if (BattleView* view = battle::view()) view->RemoveBuffIcon(side == "player", buffType);
}

void BuffHelper::ClearAllBuffIcon(CControler* cControler) {
    if (!cControler) return;
    // Works on the fighter's own area as a whole, without the debuff flip. The icons of debuffs
    // this fighter caused sit in the other area and are not touched.
    const std::string_view side = cControler->isPlayer() ? "player" : "enemy";
    CombatTrace::Add(CombatTrace::Kind::Effect, nameOf(cControler), "BuffIcon", std::string(side) + "-all");
    if (BattleView* view = battle::view()) view->ClearBuffIcons(side == "player");
}

std::string BuffHelper::GetBuffDesString(const BuffData& buffData) {
    const float p0 = buffData.Param(0);
    const float p1 = buffData.Param(1);
    // Rates kept as fractions are shown as percentages, 0.25 as 25. The baoji and lianji values
    // are passed as they are, because CBuffer rolls them as percentage points.
    const float percent = p0 * 100.0f;
    const auto text = [](std::string_view key) { return ExtensionLan::Lan(key); };
    switch (buffData.buffType) {
        case CBuffType::qianghua:
            return TextFormat::Format(text("skill_f1"), percent);
        case CBuffType::baoji:
            return TextFormat::Format(text("skill_f4"), p0);
        case CBuffType::lianji:
            return TextFormat::Format(text("skill_f2"), p0);
        case CBuffType::xixue:
            return TextFormat::Format(text("skill_f3"), percent);
        case CBuffType::du:
            return TextFormat::Format(text("skill_f5"), percent, p1);
        case CBuffType::pofang:
            // The second parameter is halved for pofang, shuairuo and tiebi, so 4 is shown as 2;
            // du shows it unhalved.
            return TextFormat::Format(text("skill_f6"), rounds(p1), percent);
        case CBuffType::shixue:
            return TextFormat::Format(text("skill_f7"), percent);
        case CBuffType::shuairuo:
            return TextFormat::Format(text("skill_f8"), rounds(p1), percent);
        case CBuffType::paidu:
            return TextFormat::Format(text("skill_f9"));
        case CBuffType::tiebi:
            return TextFormat::Format(text("skill_f10"), rounds(p1), percent);
        case CBuffType::huifu:
            return TextFormat::Format(text("skill_f11"), percent);
        case CBuffType::xuli:
            return TextFormat::Format(text("skill_f12"), percent);
        case CBuffType::Invaild:
        case CBuffType::qiangqusan:
            return {};
    }
    // The switch has no default, so a compiler can point out a new kind without a case; this
    // return serves values outside the enum.
    return {};
}
