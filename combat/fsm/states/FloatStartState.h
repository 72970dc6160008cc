// The start of an air launch (0.1 s), while the launch velocity takes hold.
#pragma once

#include "combat/fsm/CAnimaState.h"

class FloatStartState : public CAnimaState {
public:
    FSM_STATE_NAME(FloatStartState)

    class FloatSequence : public Sequence {
    public:
        void InitSequence() override;
        static void FloatStart(CControler* fighter);
    };

    std::shared_ptr<Sequence> GetSequence(CControler* customData) override {
        return MakeSequence<FloatSequence>(customData);
    }
    void onSequenceEnd(FSMCore& fsm) override;
};
