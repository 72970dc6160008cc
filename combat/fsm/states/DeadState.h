// Lying dead. An enemy's body is removed 2 s after it lies down; the hero's stays.
#pragma once

#include "combat/fsm/CAnimaState.h"

class DeadState : public CAnimaState {
public:
    FSM_STATE_NAME(DeadState)

    class DeadSequence : public Sequence {
    public:
        void InitSequence() override;
        static void Dead(CControler* fighter);
    };

    std::shared_ptr<Sequence> GetSequence(CControler* customData) override {
        return MakeSequence<DeadSequence>(customData);
    }
    void Enter(FSMCore& fsm) override;
    void Stay(FSMCore& fsm, float timeHeap) override;

    float lerp = 0;
    float speed = 0.5f;
};
