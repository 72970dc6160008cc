// Prototype attack, first stroke: a stagger, then the second stroke. Reached only by its class name.
#pragma once

#include "combat/fsm/CAnimaState.h"

class TestAttackState2_1 : public CAnimaState {
public:
    FSM_STATE_NAME(TestAttackState2_1)

    class AttackSequence : public Sequence {
    public:
        void InitSequence() override;
        static void sdfashfj(CControler* fighter);
        static void OtherHit(CControler* fighter);
    };

    std::shared_ptr<Sequence> GetSequence(CControler* customData) override {
        return MakeSequence<AttackSequence>(customData);
    }
    void onSequenceEnd(FSMCore& fsm) override;
};
