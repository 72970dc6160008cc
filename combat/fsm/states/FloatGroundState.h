// Landing from an air launch and lying (0.5 s); then getting up, or lying dead.
#pragma once

#include "combat/fsm/CAnimaState.h"

class FloatGroundState : public CAnimaState {
public:
    FSM_STATE_NAME(FloatGroundState)

    class FloatGroundSequence : public Sequence {
    public:
        void InitSequence() override;
        static void Land(CControler* fighter);
        static void Lie(CControler* fighter);
    };

    std::shared_ptr<Sequence> GetSequence(CControler* customData) override {
        return MakeSequence<FloatGroundSequence>(customData);
    }
    void onSequenceEnd(FSMCore& fsm) override;
};
