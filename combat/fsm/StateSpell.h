// Registers every state a fighter can be in, in one fixed order: the 24 common states, then the 36
// skill moves. The class names in this table are the only names a fighter can be switched to.
#pragma once

#include <span>
#include <string_view>

class CFSM;

class StateSpell {
public:
    static void SpellAllState(CFSM& characterFSM);
    // The registered class names, in registration order.
    static std::span<const std::string_view> StateNames();
};
