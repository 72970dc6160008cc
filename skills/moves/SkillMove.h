// The shape every skill move shares until the moves get their own scripts: the skill's animation, one
// stagger with the move's damage ticks, then idle.
#pragma once

#include "combat/fsm/CAttackState.h"

class SkillMove : public CAttackState {
public:
    class MySequence : public Sequence {
    public:
        void InitSequence() override;
        static void PlayAttack(CControler* fighter);
        static void OnHit(CControler* fighter);
    };

    std::shared_ptr<Sequence> GetSequence(CControler* customData) override {
        return MakeSequence<MySequence>(customData);
    }
    void onSequenceEnd(FSMCore& fsm) override;
};
