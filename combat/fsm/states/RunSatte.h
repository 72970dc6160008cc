// Running along the facing for the fighter's run time (a new enemy running in), then idle.
#pragma once

#include "combat/fsm/CAnimaState.h"

class RunSatte : public CAnimaState {
public:
    FSM_STATE_NAME(RunSatte)

    class RunSequence : public Sequence {
    public:
        void InitSequence() override;
        void RunTo(CControler* fighter);
    };

    std::shared_ptr<Sequence> GetSequence(CControler* customData) override {
        return MakeSequence<RunSequence>(customData);
    }
    void Stay(FSMCore& fsm, float timeHeap) override;
    void onSequenceEnd(FSMCore& fsm) override;
};
