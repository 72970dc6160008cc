// Walking towards the opponent until the attacker of the turn is within its skill's reach.
#pragma once

#include "combat/fsm/CAnimaState.h"

class ToghterMoveState : public CAnimaState {
public:
    FSM_STATE_NAME(ToghterMoveState)

    class MoveSequence : public Sequence {
    public:
        void InitSequence() override;
        static void MoveAnima(CControler* fighter);
    };

    std::shared_ptr<Sequence> GetSequence(CControler* customData) override {
        return MakeSequence<MoveSequence>(customData);
    }
    void Stay(FSMCore& fsm, float timeHeap) override;
};
