// Prototype attack: a knock-back flight. Reached only by its class name.
#pragma once

#include "combat/fsm/CAnimaState.h"

// A complete attack in one state: the sequence holds the animation and the hit, and onSequenceEnd
// holds the damage, so leaving the state early skips the damage.
class TestAttackState1 : public CAnimaState {
public:
    FSM_STATE_NAME(TestAttackState1)

    class Attack1Sequence : public Sequence {
    public:
        void InitSequence() override;
        static void PlayAttack(CControler* fighter);
        static void OtherHit(CControler* fighter);
        static void Test(CControler* fighter);
    };

    std::shared_ptr<Sequence> GetSequence(CControler* customData) override {
        return MakeSequence<Attack1Sequence>(customData);
    }
    void onSequenceEnd(FSMCore& fsm) override;
};
