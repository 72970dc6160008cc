// Landing after a knock-back flight: the body stops and slides 2 back (0.4 s), then gets up or lies dead.
#pragma once

#include "combat/fsm/CAnimaState.h"
#include "engine/base/Math.h"

class CommonFlyLandState : public CAnimaState {
public:
    FSM_STATE_NAME(CommonFlyLandState)

    class LandSequence : public Sequence {
    public:
        void InitSequence() override;
        static void Land(CControler* fighter);
    };

    std::shared_ptr<Sequence> GetSequence(CControler* customData) override {
        return MakeSequence<LandSequence>(customData);
    }
    void Enter(FSMCore& fsm) override;
    void Stay(FSMCore& fsm, float timeHeap) override;
    void onSequenceEnd(FSMCore& fsm) override;

    engine::Vec3 targetPos;
};
