// Prototype attack, second stroke: a launch, then a knock-back flight.
#pragma once

#include "combat/fsm/CAnimaState.h"

// Normally entered from the end of TestAttackState2_1. It ends through the shared damage step, so
// the two strokes together deal damage twice, once at the end of each.
class TestAttackState2_2 : public CAnimaState {
public:
    FSM_STATE_NAME(TestAttackState2_2)

    class AttackSequence : public Sequence {
    public:
        void InitSequence() override;
        static void PlayAttack(CControler* fighter);
        static void OtherHit(CControler* fighter);
        static void Freeze(CControler* fighter);
    };

    std::shared_ptr<Sequence> GetSequence(CControler* customData) override {
        return MakeSequence<AttackSequence>(customData);
    }
    void onSequenceEnd(FSMCore& fsm) override;
};
