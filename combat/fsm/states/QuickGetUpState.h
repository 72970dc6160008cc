// The quick recovery in the air or on landing (13 frames), then idle where the body ended up.
#pragma once

#include "combat/fsm/CAnimaState.h"

class QuickGetUpState : public CAnimaState {
public:
    FSM_STATE_NAME(QuickGetUpState)

    class GetUpSequence : public Sequence {
    public:
        void InitSequence() override;
        static void GetUp(CControler* fighter);
    };

    std::shared_ptr<Sequence> GetSequence(CControler* customData) override {
        return MakeSequence<GetUpSequence>(customData);
    }
    void onSequenceEnd(FSMCore& fsm) override;
};
