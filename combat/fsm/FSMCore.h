// A fighter's state machine: one instance per state class, one of them current. A switch leaves the
// old state before entering the new one, and the current state changes only after both, so both see
// the old state as current. Switching to the current state restarts it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "combat/fsm/FSMState.h"
#include "engine/scene/Ref.h"

class CControler;

class FSMCore {
public:
    virtual ~FSMCore() = default;

    void SetCustomData(CControler* data);
    CControler* customData() const { return customData_.get(); }

    // A second state of one class is refused (logged); the first stays.
    void AddState(std::unique_ptr<FSMState> state);
    // An unregistered class is logged and leaves the machine as it was.
    void SwitchState(std::string_view stateType);
    template <class T>
    void SwitchState() {
        SwitchState(T::kName);
    }
    virtual void TickTime(float timeHeap);

    FSMState* CurState() const { return currentState; }
    // The registered state of that class, or null.
    FSMState* FindState(std::string_view stateType) const;
    template <class T>
    T* GetState() const {
        return static_cast<T*>(FindState(T::kName));
    }
    // The registered classes in the order they were added.
    std::vector<std::string_view> StateNames() const;

private:
    std::vector<std::unique_ptr<FSMState>> states_;
    std::map<std::string_view, FSMState*, std::less<>> stateCache;  // keys point into the class names
    FSMState* currentState = nullptr;
    engine::Ref<CControler> customData_;
};
