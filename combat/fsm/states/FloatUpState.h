// Rising in an air launch until the top of the arc.
#pragma once

#include "combat/fsm/CAnimaState.h"

class FloatUpState : public CAnimaState {
public:
    FSM_STATE_NAME(FloatUpState)

    class FloatUpSequence : public Sequence {
    public:
        void InitSequence() override;
        void FloatUp(CControler* fighter);
    };

    std::shared_ptr<Sequence> GetSequence(CControler* customData) override {
        return MakeSequence<FloatUpSequence>(customData);
    }
    void Stay(FSMCore& fsm, float timeHeap) override;
};
