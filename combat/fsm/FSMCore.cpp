/*
 * Owns a fighter's states and passes control between them: AddState files each under its class
 * name, SwitchState looks one up and runs the exit and the entry, and TickTime feeds the current
 * one. Until the first switch there is no current state and ticks do nothing.
 */
#include "combat/fsm/FSMCore.h"

#include "combat/fighter/CControler.h"
#include "combat/trace/CombatTrace.h"
#include "engine/base/Log.h"

void FSMCore::SetCustomData(CControler* data) {
    customData_ = data;
}

void FSMCore::AddState(std::unique_ptr<FSMState> state) {
    if (!state) return;
    const std::string_view name = state->className();
    if (stateCache.contains(name)) {
        engine::Log::error("FSMCore Add Error : Repeat State by Type " + std::string(name));
        return;
    }
    // The raw pointer is taken before the move below empties state; the object itself stays put on
    // the heap, so the pointer holds even when the vector grows.
    stateCache.emplace(name, state.get());
    states_.push_back(std::move(state));
}

FSMState* FSMCore::FindState(std::string_view stateType) const {
    const auto it = stateCache.find(stateType);
    return it == stateCache.end() ? nullptr : it->second;
}

void FSMCore::SwitchState(std::string_view stateType) {
    FSMState* next = FindState(stateType);
    if (!next) {
        engine::Log::error("Can't Find FSM State by Type = " + std::string(stateType));
        return;
    }
    if (const CControler* fighter = customData())
        CombatTrace::Add(CombatTrace::Kind::State, fighter->gameObject().name(),
                         currentState ? currentState->className() : "Null", next->className());
    if (currentState) currentState->Exit(*this);
    next->Enter(*this);
    // Set last, so a switch made inside Exit or Enter is overridden by this outer one.
    currentState = next;
}

void FSMCore::TickTime(float timeHeap) {
    if (currentState) currentState->Stay(*this, timeHeap);
}

std::vector<std::string_view> FSMCore::StateNames() const {
    std::vector<std::string_view> names;
    for (const auto& s : states_) names.push_back(s->className());
    return names;
}
