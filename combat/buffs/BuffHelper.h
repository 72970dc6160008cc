// Buff texts, icons and effects over a fighter. What stands here is what the end of an attack asks of
// it: the names of the kinds, and the texts and effects recorded in the fight's trace.
#pragma once

#include <string>
#include <string_view>

#include "combat/buffs/CBuffType.h"

class CControler;

class BuffHelper {
public:
    static std::string GetBuffName(CBuffType type);
    static void ShowBuffText(std::string_view text, CBuffType type, CControler* fighter);
    static void ShowHealEffect(CControler* fighter);
    static void ShowXuliEffect(CControler* fighter);
    static void AddBuffIcon(CBuffType type, CControler* fighter);
};
