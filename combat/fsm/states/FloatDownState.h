// Falling in an air launch until the ground stops the body; then the quick recovery or the landing.
#pragma once

#include "combat/fsm/CAnimaState.h"

class FloatDownState : public CAnimaState {
public:
    FSM_STATE_NAME(FloatDownState)

    class FloatDownSequence : public Sequence {
    public:
        void InitSequence() override;
        void FloatDown(CControler* fighter);
    };

    std::shared_ptr<Sequence> GetSequence(CControler* customData) override {
        return MakeSequence<FloatDownSequence>(customData);
    }
    void Stay(FSMCore& fsm, float timeHeap) override;
};
