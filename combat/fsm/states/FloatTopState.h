// The top of an air launch (0.1 s).
#pragma once

#include "combat/fsm/CAnimaState.h"

// Leaves by time alone: Stay is not overridden, so the end of the sequence is what moves the
// fighter on to the fall.
class FloatTopState : public CAnimaState {
public:
    FSM_STATE_NAME(FloatTopState)

    class FloatTopSequence : public Sequence {
    public:
        void InitSequence() override;
        static void FloatTop(CControler* fighter);
    };

    std::shared_ptr<Sequence> GetSequence(CControler* customData) override {
        return MakeSequence<FloatTopSequence>(customData);
    }
    void onSequenceEnd(FSMCore& fsm) override;
};
