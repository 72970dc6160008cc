// The empty state: a timeline without events that never ends. The battle parks the hero in it while it
// chooses the next target.
#pragma once

#include "combat/fsm/CAnimaState.h"

class NullState : public CAnimaState {
public:
    FSM_STATE_NAME(NullState)

    class NullSequence : public Sequence {
    public:
        void InitSequence() override { totalTime = kNeverEnds; }
    };

    std::shared_ptr<Sequence> GetSequence(CControler* customData) override {
        return MakeSequence<NullSequence>(customData);
    }
};
