// Buff names, floating buff texts, buff icons, buff effects and buff descriptions. The texts, icons and
// effects are also recorded in the fight's trace.
#pragma once

#include <string>
#include <string_view>

#include "combat/buffs/BuffData.h"
#include "combat/buffs/CBuffType.h"

class CControler;

class BuffHelper {
public:
    // The kind's name through the language table; empty for a kind without a name.
    static std::string GetBuffName(CBuffType buffType);
    static void ShowBuffText(std::string_view text, CBuffType buffType, CControler* cControler);
    // The kind's name, only when the kind is in the filter.
    static void ShowBuffText(CBuffType buffType, int filter, CControler* cControler);
    static void ShowHealEffect(CControler* cControler);
    static void ShowPaiDuEffect(CControler* cControler);
    static void ShowXuliEffect(CControler* cControler);
    static void HideXuliEffect(CControler* cControler);
    // The debuffs' icons go to the opponent's area, every other kind's to the owner's.
    static void AddBuffIcon(CBuffType buffType, CControler* cControler);
    static void RemoveBuffIcon(CBuffType buffType, CControler* cControler);
    static void ClearAllBuffIcon(CControler* cControler);
    static std::string GetBuffDesString(const BuffData& buffData);
};
