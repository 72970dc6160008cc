// The fall to death (1 s), then lying dead.
#pragma once

#include "combat/fsm/CAnimaState.h"

// Does not test whether the fighter is dead: whoever switches here must have done so, because the
// way out leads only to DeadState.
class Hit2DieStete : public CAnimaState {
public:
    FSM_STATE_NAME(Hit2DieStete)

    class MySequence : public Sequence {
    public:
        void InitSequence() override;
        static void Dead(CControler* fighter);
    };

    std::shared_ptr<Sequence> GetSequence(CControler* customData) override {
        return MakeSequence<MySequence>(customData);
    }
    void onSequenceEnd(FSMCore& fsm) override;
};
