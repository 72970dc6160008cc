// The base of every fighter state. A state holds nothing of its fighter: each step gets the machine,
// whose custom data is the fighter.
#pragma once

#include <string_view>

class FSMCore;

// Names a state class; the name is its key in the machine, so switching by class and by name meet.
#define FSM_STATE_NAME(Class)                         \
    static constexpr std::string_view kName = #Class; \
    std::string_view className() const override {     \
        return kName;                                 \
    }

class FSMState {
public:
    virtual ~FSMState() = default;
    virtual void Enter(FSMCore& /*fsm*/) {}
    virtual void Stay(FSMCore& /*fsm*/, float /*timeHeap*/) {}
    virtual void Exit(FSMCore& /*fsm*/) {}
    virtual std::string_view className() const { return "FSMState"; }
};
