// Standing ready. Watches for a death that no reaction handled, and turns an enemy towards the hero.
#pragma once

#include "combat/fsm/CAnimaState.h"

class IdleState : public CAnimaState {
public:
    FSM_STATE_NAME(IdleState)

    class IdelSequence : public Sequence {
    public:
        void InitSequence() override;
        static void PlayIdle(CControler* fighter);
    };

    std::shared_ptr<Sequence> GetSequence(CControler* customData) override {
        return MakeSequence<IdelSequence>(customData);
    }
    void Stay(FSMCore& fsm, float timeHeap) override;

    // The delayed death switch has been started (once per fighter, never cleared).
    bool enterDeath = false;
};
