// The timed move to the attack point in front of the opponent, then the skill move.
#pragma once

#include "combat/fsm/CAnimaState.h"

class MoveState : public CAnimaState {
public:
    FSM_STATE_NAME(MoveState)

    class MoveSequence : public Sequence {
    public:
        void InitSequence() override;
        void MoveTo(CControler* fighter);
    };

    std::shared_ptr<Sequence> GetSequence(CControler* customData) override {
        return MakeSequence<MoveSequence>(customData);
    }
    void onSequenceEnd(FSMCore& fsm) override;
};
