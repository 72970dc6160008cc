#include "combat/buffs/BuffHelper.h"

#include "combat/fighter/CControler.h"
#include "combat/trace/CombatTrace.h"

namespace {

std::string_view nameOf(const CControler* fighter) {
    return fighter ? std::string_view(fighter->gameObject().name()) : std::string_view("-");
}

}  // namespace

std::string BuffHelper::GetBuffName(CBuffType type) {
    return std::string(engine::enumName(type));
}

void BuffHelper::ShowBuffText(std::string_view text, CBuffType, CControler* fighter) {
    CombatTrace::Add(CombatTrace::Kind::Effect, nameOf(fighter), "BuffText", text);
}

void BuffHelper::ShowHealEffect(CControler* fighter) {
    CombatTrace::Add(CombatTrace::Kind::Effect, nameOf(fighter), "HealEffect");
}

void BuffHelper::ShowXuliEffect(CControler* fighter) {
    CombatTrace::Add(CombatTrace::Kind::Effect, nameOf(fighter), "XuliEffect");
}

void BuffHelper::AddBuffIcon(CBuffType type, CControler* fighter) {
    CombatTrace::Add(CombatTrace::Kind::Effect, nameOf(fighter), "BuffIcon", engine::enumName(type));
}
