// An animated state: every entry builds a fresh timeline, every tick advances it, and once it has
// ended the state decides what follows (asked again on every later tick while the state stays).
#pragma once

#include <limits>
#include <memory>

#include "combat/fsm/FSMCore.h"
#include "combat/fsm/FSMState.h"
#include "combat/fsm/Sequence.h"

class CAnimaState : public FSMState {
public:
    // The largest finite float: a timeline of this length never ends by itself.
    static constexpr float kNeverEnds = std::numeric_limits<float>::max();

    void Enter(FSMCore& fsm) override;
    void Stay(FSMCore& fsm, float timeHeap) override;
    // The state's own timeline, bound to the fighter; the base makes a plain one bound to none.
    virtual std::shared_ptr<Sequence> GetSequence(CControler* customData);
    virtual void onSequenceEnd(FSMCore& /*fsm*/) {}

    void ForceEnd();
    float GetSequencePassTime() const;

protected:
    // The base tick. False when the fighter is gone after it, so that the caller does nothing more.
    bool StayBase(FSMCore& fsm, float timeHeap);

    // A new timeline of the nested class S bound to the fighter.
    template <class S>
    static std::shared_ptr<Sequence> MakeSequence(CControler* fighter) {
        auto s = std::make_shared<S>();
        s->SetCustomData(fighter);
        return s;
    }

    std::shared_ptr<Sequence> sequence;
};
