// Getting up from the ground (2 s), then idle.
#pragma once

#include "combat/fsm/CAnimaState.h"

// The sequence only starts the animation and sets the time; the state itself makes the switch to
// idle in onSequenceEnd.
class GetUpState : public CAnimaState {
public:
    FSM_STATE_NAME(GetUpState)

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
